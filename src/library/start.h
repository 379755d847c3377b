// The work of load and unload that is more than building and destroying state.
#pragma once

// Reads the library's options and acts on them.
void kcan_up();
void kcan_down();

class LibraryStart {
 public:
  LibraryStart() { kcan_up(); }
  LibraryStart(const LibraryStart&) = delete;
  LibraryStart& operator=(const LibraryStart&) = delete;
  ~LibraryStart() { kcan_down(); }
};
