// The receiving side of one service connection, apart from the socket: it reads frames from a
// source, hands each complete one on, and decides from the source's errors when to give up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// What the loop reads from; the Win32 side wraps a socket.
class ReceiveSource {
public:
    virtual ~ReceiveSource() = default;
    // Bytes received (> 0), 0 at the end of the stream, or -1 on an error (see LastError).
    virtual int Receive(uint8_t* buffer, size_t size) = 0;
    // The socket error code of the last failed Receive.
    virtual int LastError() = 0;
    // True once the owner closes the connection; the loop then stops at its next look.
    virtual bool Closing() = 0;
};

enum class ReceiveEnd {
    END_OF_STREAM,  // the peer closed, or the connection was shut down
    CONNECTION_LOST,  // reset, interrupted, or the socket layer gone
    TOO_MANY_ERRORS,  // more than three errors in a row
    MALFORMED_FRAME,  // a length field below 6 or above 4096
    CLOSING,  // the owner closed the connection or refused a frame
};

// Socket error codes that end the connection at once.
constexpr int RECEIVE_ERROR_RESET = 10054;
constexpr int RECEIVE_ERROR_INTERRUPTED = 10004;
constexpr int RECEIVE_ERROR_NOT_STARTED = 10093;
constexpr int RECEIVE_MAX_CONSECUTIVE_ERRORS = 3;

// Reads until the connection ends. onFrame gets each complete frame (its bytes are valid only
// during the call) and returns false to stop. Any other error drops the partial frame.
ReceiveEnd RunReceiveLoop(ReceiveSource& source,
                          const std::function<bool(const uint8_t* frame, size_t length)>& onFrame);

const char* ReceiveEndText(ReceiveEnd end);
