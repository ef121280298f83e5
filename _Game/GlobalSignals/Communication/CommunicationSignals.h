#pragma once
// The greeting test of the admin tool: the home greeting shows the texts of these two localisation keys.

#include <string>
#include <utility>

#include "Quillon/Bus/Event.h"

namespace Lexaline::GlobalSignals::Communication {

class TestCommunicationText : public Kovrin::Quillon::ServiceLocator::Event {
public:
    TestCommunicationText(std::string titleKey, std::string subtitleKey)
        : _titleKey(std::move(titleKey)), _subtitleKey(std::move(subtitleKey)) {}
    const std::string& TitleKey() const { return _titleKey; }
    const std::string& SubtitleKey() const { return _subtitleKey; }

private:
    std::string _titleKey;
    std::string _subtitleKey;
};

}  // namespace Lexaline::GlobalSignals::Communication
