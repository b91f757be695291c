#pragma once

#include <memory>
#include <string>

#include "platform/ByteSource.h"
#include "platform/FileOpener.h"
#include "sound/SampleStore.h"
#include "sound/WaveLoader.h"

namespace tonelark {

// How every loader begins: the store is marked not loaded; an empty path releases the
// block and gives null; a file that cannot be opened shows "Error opening input file,
// rc = <code>" and gives null. Otherwise gives the opened file.
std::unique_ptr<ByteSource> OpenToLoad(SampleStore& store, const std::string& path,
                                       LoadMessages& messages, const FileOpener& opener);

}  // namespace tonelark
