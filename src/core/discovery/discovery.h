// Keeping the channel list in step with the devices. Under the API lock.
#pragma once

// Appends the channels that are new, reads the known ones again, and marks those that have gone
// as not present. False, with the list unchanged, while the registry has no "Drivers" key.
bool canio_build_channel_list();
