// The programs that the library starts, and the files that it looks for.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {

constexpr uint32_t ORDINARY_FILE = 0x80;
constexpr uint32_t DIRECTORY = 0x10;

constexpr uint32_t NEVER_ENDS = 259;

struct Programs {
  std::map<std::string, uint32_t> files;  // Their attributes, by path.
  uint32_t exitCode = 0;                  // Every program ends at once with this, or NEVER_ENDS.
  bool areReal = false;  // Under Wine: files and programs are those of Windows, and only watched.

  std::vector<std::string> commandLines;  // Of all attempts to start one.
};

Programs& programs();

// The rest is for sim/native/ and sim/windows/.

std::optional<uint32_t> fileAttributes(const char* path);
// Gives the error that the start must fail with, or 0.
uint32_t enterProgramStart(const char* commandLine);

}  // namespace sim
