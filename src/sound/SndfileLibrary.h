#pragma once

#include <sndfile.h>

namespace tonelark {

// libsndfile, loaded the first time a file other than WAV is read or listed, so that the
// program does not map it and the codec libraries behind it while it starts (the player
// loads its own copy the same way). Only the calls the sample store and the library's
// scanner need are bound.
// Safe to ask from any thread.
class SndfileLibrary {
  public:
    // The loaded library, or null when it cannot be loaded (nothing but WAV can then be
    // read). Loaded once per process and never unloaded.
    static const SndfileLibrary* get();

    decltype(&sf_open_virtual) openVirtual = nullptr;
    decltype(&sf_close) close = nullptr;
    decltype(&sf_command) command = nullptr;
    decltype(&sf_error) error = nullptr;
    decltype(&sf_strerror) strerror = nullptr;
    decltype(&sf_readf_short) readShort = nullptr;
    decltype(&sf_readf_int) readInt = nullptr;
    decltype(&sf_readf_float) readFloat = nullptr;
    // The texts a file's header carries (title, comment, artist, album).
    decltype(&sf_get_string) getString = nullptr;

  private:
    SndfileLibrary() = default;
    bool bind();
};

}  // namespace tonelark
