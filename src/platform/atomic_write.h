#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/file_identity.h"

namespace sob {

// Replaces the file with the bytes, atomically: the bytes go into a temporary
// file in the same folder, which is flushed to disk and renamed over the
// target, so a reader never sees half a file and a failure leaves the old file
// as it was. A replaced file keeps its permission bits (and its owner where
// the process may give a file away); the temporary file has them from its
// first moment, so it is never more open than the file it replaces (see
// TemporaryFile). A link is followed and its target replaced. Throws cannotCreateFile(programPath)
// when the file cannot be written (missing or read-only folder, a read-only file, a folder in its
// place, a full disk); no temporary file is left behind.
//
// Returns the identity of the file written, or nothing when another writer has
// already replaced it.
std::optional<FileIdentity> writeWholeFile(std::string_view programPath, std::string_view bytes);

// Receives the bytes of a file being written, piece by piece, in order.
using ByteSink = std::function<void(std::string_view bytes)>;

// writeWholeFile with the bytes made while they are written: `produce` hands
// the whole content to the sink, in pieces of any size, so a large file is
// never held whole in memory. The same atomic replacement and errors; should
// `produce` throw, the old file stays as it was and the exception goes on.
std::optional<FileIdentity> writeWholeFile(std::string_view programPath,
                                           const std::function<void(const ByteSink&)>& produce);

// For crash-safety tests: writeWholeFile writes in chunks of at most 64 KiB and
// asks the hook before each chunk, with the number of bytes already written;
// when it answers true, that write fails with EIO as a real write error would.
// An empty function removes the hook. Not thread-safe: set it only while no
// write runs.
void setWriteFaultForTesting(std::function<bool(std::size_t bytesSoFar)> hook);

}  // namespace sob
