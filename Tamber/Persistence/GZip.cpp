#include "Tamber/Persistence/GZip.h"

#include <zlib.h>

#include <string>

#include "Engine/Core/Exceptions.h"

namespace Kovrin::Tamber::Core::GZip {

namespace {
constexpr int kGzipWindow = 15 + 16;
constexpr std::size_t kChunk = 16384;
}  // namespace

bool IsGZip(const Bytes& bytes) { return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B; }

struct Compressor::State {
    z_stream stream{};
    bool ready = false;  // the stream is set up (and is reset before each member)
};

Compressor::Compressor() : _state(std::make_unique<State>()) {}

Compressor::~Compressor() {
    if (_state->ready) deflateEnd(&_state->stream);
}

void Compressor::Compress(std::string_view data, Bytes& out) {
    z_stream& stream = _state->stream;
    if (!_state->ready) {
        if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw Engine::InvalidOperationException("The compressor could not be set up.");
        }
        _state->ready = true;
    } else if (deflateReset(&stream) != Z_OK) {
        throw Engine::InvalidOperationException("The compressor could not be set up.");
    }
    out.resize(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    if (result != Z_STREAM_END) {
        const std::string message = stream.msg ? stream.msg : "unknown error";
        // A stream left mid-member is set up anew by the next use.
        deflateEnd(&stream);
        stream = z_stream{};
        _state->ready = false;
        throw Engine::InvalidOperationException("Compression failed: " + message);
    }
    out.resize(stream.total_out);
}

Bytes Compress(std::string_view data) {
    Compressor compressor;
    Bytes out;
    compressor.Compress(data, out);
    return out;
}

Bytes Decompress(const Bytes& bytes) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindow) != Z_OK) {
        throw Engine::InvalidOperationException("The decompressor could not be set up.");
    }
    Bytes out;
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    int result = Z_OK;
    std::uint8_t buffer[kChunk];
    while (result != Z_STREAM_END) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            const std::string message = stream.msg ? stream.msg : (result == Z_BUF_ERROR ? "unexpected end of data"
                                                                                          : "invalid data");
            inflateEnd(&stream);
            throw Engine::FormatException("The archive entry was compressed using an unsupported compression method "
                                          "or is corrupt: " + message);
        }
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            inflateEnd(&stream);
            throw Engine::FormatException("The archive entry was compressed using an unsupported compression method "
                                          "or is corrupt: unexpected end of data");
        }
    }
    inflateEnd(&stream);
    return out;
}

}  // namespace Kovrin::Tamber::Core::GZip
