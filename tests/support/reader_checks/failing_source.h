#pragma once
#include <cstdint>

#include "framework/bmp/bmp.h"

namespace bmptest {

// Another source whose reads fail from the n-th on (counted from 0), as a
// disk or a network file system can fail part way through a load.
class FailingSource final : public bmp::Source {
public:
    FailingSource(bmp::Source& source, uint32_t failAt) : source_(source), failAt_(failAt) {}
    uint64_t size() const override { return source_.size(); }
    bool view(uint64_t offset, size_t n, bmp::Bytes& out) override
    {
        if (views_++ >= failAt_)
            return false;
        return source_.view(offset, n, out);
    }
    void expect(uint64_t begin, uint64_t end) override { source_.expect(begin, end); }

    // Whether a read has failed.
    bool failed() const { return views_ > failAt_; }
    // Reads asked for, failed or not.
    uint32_t views() const { return views_; }

private:
    bmp::Source& source_;
    const uint32_t failAt_;
    uint32_t views_ = 0;
};

}  // namespace bmptest
