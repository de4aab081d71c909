#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <utility>

namespace sob {
namespace {

bool isOpen(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

int openNull() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

TEST(FileDescriptor, ClosesWhatItHoldsOnceAndOnlyThat) {
    int fd = -1;
    {
        const FileDescriptor held(fd = openNull());
        ASSERT_TRUE(held);
        EXPECT_TRUE(isOpen(fd));
    }
    EXPECT_FALSE(isOpen(fd));

    // Moved: the new owner closes it, the old one holds nothing.
    FileDescriptor first(fd = openNull());
    FileDescriptor second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), fd);
    FileDescriptor third;
    third = std::move(second);
    EXPECT_TRUE(isOpen(fd));
    EXPECT_TRUE(third.close());
    EXPECT_FALSE(isOpen(fd));
    EXPECT_FALSE(third.close());  // nothing left to close

    // Assigned over: what it held before is closed.
    const int before = openNull();
    FileDescriptor over(before);
    over = FileDescriptor(fd = openNull());
    EXPECT_FALSE(isOpen(before));
    EXPECT_TRUE(isOpen(fd));

    // Released: left open for whoever took it.
    const int taken = over.release();
    EXPECT_FALSE(over);
    EXPECT_TRUE(isOpen(taken));
    ::close(taken);

    // A failed open is held as nothing.
    EXPECT_FALSE(FileDescriptor(::open("/no/such/file", O_RDONLY)));
}

}  // namespace
}  // namespace sob
