// A value the save store writes to a file of its own ("DirectPath/<key>.dat") instead of the save
// file: large binary blobs such as pictures.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orvo {

class IDirectWritable {
public:
    virtual ~IDirectWritable() = default;
    // The bytes to write as the value's file.
    virtual std::vector<uint8_t> GetByteArray() = 0;
    // Takes the value back from its file's bytes.
    virtual void SetWritable(std::span<const uint8_t> bytes) = 0;
};

}  // namespace orvo
