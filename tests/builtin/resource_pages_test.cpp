#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QFile>
#include <QResource>
#include <cstdint>

#include "framework/qt/builtin/resource_pages.h"

namespace {

// Whether the page holding address is in this process's memory: bit 63 of
// its entry in /proc/self/pagemap.
bool inMemory(const void* address)
{
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0)
        ADD_FAILURE() << "cannot open /proc/self/pagemap";
    uint64_t entry = 0;
    const off_t offset = off_t(uintptr_t(address) / uintptr_t(sysconf(_SC_PAGESIZE)) * sizeof entry);
    if (pread(pagemap, &entry, sizeof entry, offset) != ssize_t(sizeof entry))
        ADD_FAILURE() << "cannot read /proc/self/pagemap";
    close(pagemap);
    return (entry >> 63) != 0;
}

QByteArray bytesOf(const QString& name)
{
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

}  // namespace

// The background picture's bytes leave the process's memory, and reading the
// resource again gives the same bytes.
TEST(ResourcePages, GivenBackAndReadAgainUnchanged)
{
    const QString name = QStringLiteral(":/background.bmp");
    const QResource resource(name);
    ASSERT_TRUE(resource.isValid());
    ASSERT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    const QByteArray before = bytesOf(name);
    ASSERT_GT(before.size(), 100000);
    const uint8_t* middle = resource.data() + resource.size() / 2;
    ASSERT_TRUE(inMemory(middle));

    releaseResourcePages();
    EXPECT_FALSE(inMemory(middle));
    EXPECT_EQ(bytesOf(name), before);
    EXPECT_TRUE(inMemory(middle));
}
