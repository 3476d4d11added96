#pragma once

// Standard input and output as the batch calculator needs them, straight on
// the file descriptors: a read error is an error and not the end of the
// input, and what is written reaches the descriptor in the pieces it is
// given, so that a run cut short by a signal leaves whole rows behind.

#include <array>
#include <streambuf>

// Reads a descriptor in large blocks. A failed read throws std::system_error
// with the system's reason, which std::istream::read passes on when badbit
// is in the stream's exceptions, and which sgetn passes on as it is.
class FdInputBuffer : public std::streambuf {
public:
    explicit FdInputBuffer(int fd)
        : fd_(fd)
    {
    }

protected:
    int_type underflow() override;

private:
    int fd_;
    std::array<char, 1 << 16> buffer_ {};
};

// Writes to a descriptor without a buffer of its own: each write is whole,
// retried after an interruption, and a failed one fails the stream; errno
// then holds the reason.
class FdOutputBuffer : public std::streambuf {
public:
    explicit FdOutputBuffer(int fd)
        : fd_(fd)
    {
    }

protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int_type overflow(int_type c) override;

private:
    int fd_;
};
