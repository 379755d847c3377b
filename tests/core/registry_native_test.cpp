#include "core/registry/registry.h"

#include "core/io/device_link.h"
#include "tests/support/fixture.h"

namespace {

using sim::Bytes;
using sim::registry::libraryKey;

constexpr uint32_t REGISTRY_REQUEST = 0x80002440;

class Registry : public support::LibraryTest {
 protected:
  Registry() { load(); }

  KCanioRegistry registry;
};

TEST_F(Registry, ReadsLeaveTheDefaultAndStayInsideTheirBuffer) {
  const std::string key = libraryKey("Software\\App");
  sim::registry::setText(key, "text", "abc");
  sim::registry::setText(key, "long", std::string(255, 'x'));
  sim::registry::setDword(key, "number", 5);
  sim::registry::setValue(key, "open", {sim::registry::Type::text, Bytes(255).fill('y')});

  uint32_t number = 0;
  EXPECT_FALSE(registry.readSoftwareDword("App", "missing", 9, &number));
  EXPECT_EQ(number, 9U);
  EXPECT_TRUE(registry.readValueDword("text", 9, &number));
  EXPECT_EQ(number, 0U);

  std::string text;
  EXPECT_FALSE(registry.readValueString("long", "default", &text));
  EXPECT_EQ(text, "default");
  EXPECT_FALSE(registry.readValueString("number", "default", &text));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(registry.readSoftwareString("App", "open", "", &text));
  EXPECT_EQ(text, std::string(254, 'y'));
}

TEST_F(Registry, ChangesAreRequestsToADriver) {
  const auto request = [](uint32_t command, const char* value, const char* key) {
    return Bytes(1544)
        .setU32(4, command)
        .setText(8, value)
        .setText(263, std::string(R"(SOFTWARE\KINTOR\ZOZAzuror 1.0\)") + key);
  };
  EXPECT_TRUE(registry.writeSoftwareDword("App", "n", 7));
  EXPECT_EQ(sim::lastRequest().in, request(0x10101, "n", "Software\\App\\").setU32(1032, 7));
  EXPECT_TRUE(registry.writeSoftwareString("App\\", "t", "abc"));
  EXPECT_EQ(sim::lastRequest().in, request(0x10401, "t", "Software\\App\\").setText(1032, "abc"));
  EXPECT_TRUE(registry.driverDeleteValue("n"));
  EXPECT_EQ(sim::lastRequest().in, request(0x10003, "n", "Software\\App\\"));
  EXPECT_FALSE(registry.writeString(std::string(512, 'x').c_str()));

  const QZwchar wide[126] = {'a', 'b', 'c'};
  EXPECT_FALSE(registry.writeDescription("d", wide, 126));
  EXPECT_TRUE(registry.writeDescription("d", wide, 3));
  EXPECT_EQ(sim::lastRequest().in,
            request(0x10501, "d", "description\\").setU64(1032, 0x0063006200610003));
  QZwchar buffer[2] = {};
  uint32_t count = 2;
  EXPECT_TRUE(registry.readDescription("d", buffer, &count));
  EXPECT_EQ(count, 3U);
  EXPECT_EQ(buffer[1], 'b');
}

TEST_F(Registry, ADeviceThatRefusesIsNotAskedAgain) {
  const sim::Device& device = sim::addDevice();
  sim::when(REGISTRY_REQUEST).at(sim::informationDevice()).fail(sim::error::BUSY);
  EXPECT_TRUE(registry.writeValueDword("a", 1));
  EXPECT_TRUE(registry.writeValueDword("b", 2));
  EXPECT_EQ(sim::requests(sim::informationDevice()).size(), 1U);
  EXPECT_EQ(sim::requests(device.control(), REGISTRY_REQUEST).size(), 2U);
}

TEST_F(Registry, OneDeviceCanBeReadThroughItsHandle) {
  const platform::UniqueHandle device =
      canio_open_by_name(R"(\\.\vavez0.info)", OpenMark::unmarked);
  sim::when(REGISTRY_REQUEST).reply([](sim::Request& request) {
    request.out.fill('z').setU32(0, 0);
  });
  KCanioRegistry ofDevice(device.get(), "Hardware", "Card", "name", true);
  std::string text;
  EXPECT_TRUE(ofDevice.readString(&text));
  EXPECT_EQ(text, std::string(254, 'z'));
  EXPECT_EQ(sim::lastRequest().in.u32(4), 0x110402U);
}

TEST_F(Registry, ATreeIsDeletedOnlyIfAllOfItGoes) {
  sim::registry::createKey(libraryKey("Software\\App\\a\\deep"));
  sim::registry::createKey(libraryKey("Software\\App\\b"));
  ASSERT_TRUE(registry.selectArea(RegistryArea::software, "App", "-"));

  sim::when(REGISTRY_REQUEST).nth(2).reply([](sim::Request& request) { request.out.setU32(0, 5); });
  EXPECT_FALSE(registry.deleteCurrentKeyTree());
  EXPECT_EQ(sim::registry::subKeys(libraryKey("Software\\App")).size(), 2U);
  sim::when(REGISTRY_REQUEST).reply([](sim::Request& /*claimsSuccess*/) {});
  EXPECT_FALSE(registry.deleteCurrentKeyTree());

  sim::clearScript();
  EXPECT_TRUE(registry.deleteCurrentKeyTree());
  EXPECT_TRUE(sim::registry::subKeys(libraryKey("Software")).empty());
  EXPECT_TRUE(registry.deleteCurrentKeyTree());
}

TEST_F(Registry, AfterANameThatDoesNotFitNothingIsTouched) {
  sim::registry::setOption("kept", 1);
  EXPECT_FALSE(registry.selectArea(RegistryArea::software, std::string(245, 'x').c_str(), "kept"));
  uint32_t value = 0;
  EXPECT_FALSE(registry.readValueDword("kept", 0, &value));
  EXPECT_FALSE(registry.writeDword(2));
  EXPECT_FALSE(registry.deleteCurrentKeyTree());
  EXPECT_TRUE(sim::requests().empty());
  EXPECT_TRUE(registry.writeSoftwareDword(std::string(244, 'x').c_str(), "fits", 1));
}

}  // namespace
