#pragma once

// Files the way the program addresses them: program paths and their
// resolution on disk, what tells one state of a file from another, reading a
// file whole, and replacing one atomically.
#include "platform/atomic_write.h"
#include "platform/file_identity.h"
#include "platform/file_paths.h"
#include "platform/file_reading.h"
