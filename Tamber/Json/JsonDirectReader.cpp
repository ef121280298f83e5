#include "Tamber/Json/JsonDirectReader.h"

namespace Kovrin::Tamber::Tools {

bool DirectReader::KeysDistinct(const std::vector<FieldKeys>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        for (std::size_t j = i + 1; j < fields.size(); ++j) {
            bool unused = false;
            if (Answers(fields[j], fields[i].name, unused) ||
                (fields[i].hasAlias && Answers(fields[j], fields[i].alias, unused)))
                return false;
        }
    }
    return true;
}

std::size_t DirectReader::SearchField(const RecordKeys& keys, std::string_view key, bool& byName) {
    const std::size_t n = keys.fields.size();
    if (keys.distinct) {
        for (std::size_t i = 0; i < n; ++i) {
            if (Answers(keys.fields[i], key, byName)) return i;
        }
        return kNoField;
    }
    std::size_t found = kNoField;
    for (std::size_t i = 0; i < n; ++i) {
        bool name = false;
        if (!Answers(keys.fields[i], key, name)) continue;
        // A name several members answer to fills each of them in the converter.
        if (found != kNoField) throw GiveUp{};
        found = i;
        byName = name;
    }
    return found;
}

void DirectReader::Enter() {
    if (_parser._depth >= SafeParser::MaxDepth) throw GiveUp{};
    ++_parser._depth;
    ++_parser._pos;  // the opening bracket
}

void DirectReader::Skip(Token token) {
    // Consumes what the tree reader consumes for a value starting with this token; closing brackets and commas were
    // consumed by the token step, a colon is not.
    switch (token) {
        case Token::String:
            if (const std::size_t end = _parser.PlainStringEnd(); end != std::string_view::npos) {
                _parser._pos = end + 1;
            } else {
                _parser.ParseString();
            }
            break;
        case Token::Number: _parser.ReadNumber(); break;
        case Token::CurlyOpen: SkipObject(); break;
        case Token::SquaredOpen: SkipArray(); break;
        default: break;
    }
    CheckFailure();
}

void DirectReader::SkipObject() {
    ReadMembers([&](std::string_view, Token valueToken) { Skip(valueToken); });
}

void DirectReader::SkipArray() {
    ReadElements([&](Token token) { Skip(token); });
}

}  // namespace Kovrin::Tamber::Tools
