#pragma once
// The growing byte buffer the JSON writer builds its text in. A piece is written by asking for room for its longest
// form first (one bound check), writing its bytes straight into place and then marking where it ended:
//
//   char* at = buffer.Room(JsonFormat::kIntegerRoom);
//   buffer.EndAt(JsonFormat::WriteInteger(at, value));
//
// A write borrows the thread's kept storage for its length (Lease), so each write starts with the room the last one
// left; a write made while another holds it starts with a buffer of its own. Not shared between threads.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace Kovrin::Tamber::Tools {

class JsonTextBuffer {
public:
    JsonTextBuffer() = default;
    JsonTextBuffer(const JsonTextBuffer&) = delete;
    JsonTextBuffer& operator=(const JsonTextBuffer&) = delete;

    // Room for at least `n` more bytes at the end; what is written there counts once EndAt marks its end.
    char* Room(std::size_t n) {
        if (static_cast<std::size_t>(_limit - _end) < n) Grow(n);
        return _end;
    }
    void EndAt(char* end) { _end = end; }

    void Put(char c) {
        *Room(1) = c;
        ++_end;
    }
    void Put(std::string_view text) {
        if (text.empty()) return;
        std::memcpy(Room(text.size()), text.data(), text.size());
        _end += text.size();
    }

    // The text written so far (valid until the next write into the buffer).
    std::string_view View() const { return {_begin, static_cast<std::size_t>(_end - _begin)}; }

    // Lends the thread's kept storage to a buffer for the lifetime of the lease, when no other write holds it; the
    // storage goes back afterwards unless it has grown beyond kKeptBytes.
    class Lease {
    public:
        explicit Lease(JsonTextBuffer& buffer);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

    private:
        JsonTextBuffer& _buffer;
        bool _held;
    };

private:
    static constexpr std::size_t kKeptBytes = std::size_t{1} << 18;
    static constexpr std::size_t kFirstRoom = 256;

    void Grow(std::size_t n);
    std::size_t Capacity() const { return static_cast<std::size_t>(_limit - _begin); }

    std::unique_ptr<char[]> _storage;
    char* _begin = nullptr;
    char* _end = nullptr;
    char* _limit = nullptr;
};

}  // namespace Kovrin::Tamber::Tools
