#include "sound/SndfileLibrary.h"

#if defined(_WIN32)
#include <windows.h>
#elif __has_include(<dlfcn.h>)
#include <dlfcn.h>
#endif

namespace tonelark {

namespace {

void* openLibrary() {
#if defined(_WIN32)
    return reinterpret_cast<void*>(LoadLibraryA(TONELARK_SNDFILE_LIBRARY));
#elif __has_include(<dlfcn.h>)
    // Found as the dynamic linker finds any library the program links: by its soname, on
    // the system's library path only.
    return dlopen(TONELARK_SNDFILE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
#else
    return nullptr;
#endif
}

void* symbolOf(void* library, const char* name) {
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
#elif __has_include(<dlfcn.h>)
    return dlsym(library, name);
#else
    (void)library;
    (void)name;
    return nullptr;
#endif
}

template <typename Function>
bool bindSymbol(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(symbolOf(library, name));
    return function != nullptr;
}

}  // namespace

bool SndfileLibrary::bind() {
    void* library = openLibrary();
    if (library == nullptr) return false;
    return bindSymbol(library, "sf_open_virtual", openVirtual) &&
           bindSymbol(library, "sf_close", close) && bindSymbol(library, "sf_command", command) &&
           bindSymbol(library, "sf_error", error) && bindSymbol(library, "sf_strerror", strerror) &&
           bindSymbol(library, "sf_readf_short", readShort) &&
           bindSymbol(library, "sf_readf_int", readInt) &&
           bindSymbol(library, "sf_readf_float", readFloat) &&
           bindSymbol(library, "sf_get_string", getString);
}

const SndfileLibrary* SndfileLibrary::get() {
    // A function-local static is built once, even when several threads ask at once.
    static const SndfileLibrary* const library = [] {
        static SndfileLibrary bound;
        return bound.bind() ? &bound : nullptr;
    }();
    return library;
}

}  // namespace tonelark
