/*
 * Carries stream reads and writes straight to read(2) and write(2). Input is refilled a block at a
 * time and checks Interruption when a signal cuts a read short; output loops until the bytes are
 * taken or a write fails.
 */
#include "fd_stream.h"

#include "interruption.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

FdInputBuffer::int_type FdInputBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
            return traits_type::to_int_type(buffer_[0]);
        }
        if (got == 0)
            return traits_type::eof();
        // EINTR is no failure: unless a stop was asked for, the loop reads again.
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "cannot read standard input");
        // Interrupted to stop, the batch reads no further.
        if (Interruption::asked())
            return traits_type::eof();
    }
}

std::streamsize FdOutputBuffer::xsputn(const char* data, std::streamsize size)
{
    std::streamsize done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(fd_, data + done, static_cast<std::size_t>(size - done));
        if (wrote > 0)
            done += wrote;
        else if (wrote < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    // A count below `size` tells the stream that the write failed part way.
    return done;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c)
{
    // An eof argument carries no byte to write, so this succeeds without touching the descriptor.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}
