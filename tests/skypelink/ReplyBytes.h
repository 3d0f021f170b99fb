// Test helper: a reply held in a heap block of exactly its byte count, so a read past cbData
// is caught by the address sanitizer.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "skypelink/SkypeReply.h"

class ReplyBytes {
public:
    // The text and, unless withZero is false, its terminating zero byte.
    explicit ReplyBytes(const std::string& text, bool withZero = true, uint32_t dwData = 0)
        : size_(text.size() + (withZero ? 1 : 0)), bytes_(new char[size_ == 0 ? 1 : size_]) {
        std::memcpy(bytes_.get(), text.data(), text.size());
        if (withZero) bytes_[text.size()] = '\0';
        reply_.dwData = dwData;
        reply_.cbData = static_cast<uint32_t>(size_);
        reply_.lpData = bytes_.get();
    }
    const SkypeReply& get() const { return reply_; }
    operator const SkypeReply&() const { return reply_; }

private:
    size_t size_;
    std::unique_ptr<char[]> bytes_;
    SkypeReply reply_;
};
