#pragma once
// A frame hook of the executable's run loop guarded against failures: whatever escapes the hook is logged as an error
// ("The run stops: WHERE failed: REASON"), printed on standard error ("lexaline: the run stops, WHERE failed:
// REASON"), handed to `onFailure` and ends the run through a quit request, so that the pause and the quit sequence
// still run and the program ends with its own exit status instead of an abort.
//
//   player.Run(limit, GuardedHook("the frame's start", beforeFrame, [&] { status = 1; }), ...);

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Application.h"

namespace Lexaline::App {

template <class Hook>
std::function<void()> GuardedHook(const char* where, Hook hook, std::function<void()> onFailure) {
    return [where, hook = std::move(hook), onFailure = std::move(onFailure)] {
        try {
            hook();
        } catch (...) {
            const std::string reason = Engine::ExceptionText(std::current_exception());
            Engine::Debug::LogError(std::string("The run stops: ") + where + " failed: " + reason);
            std::fprintf(stderr, "lexaline: the run stops, %s failed: %s\n", where, reason.c_str());
            if (onFailure) onFailure();
            Engine::Application::Quit();
        }
    };
}

}  // namespace Lexaline::App
