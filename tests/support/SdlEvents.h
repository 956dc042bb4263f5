#pragma once
// Real SDL events pushed onto SDL's queue, read by the run time's input phase as the
// player's mouse and keyboard would be (a headless run time has one window point a pixel).
#include "engine/scene/Math.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace kl::test_input {

inline void PushMouseButton(Vec2 point, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>(point.x);
    event.button.y = static_cast<int>(point.y);
    SDL_PushEvent(&event);
}

inline void PushMouseMove(Vec2 point) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<int>(point.x);
    event.motion.y = static_cast<int>(point.y);
    SDL_PushEvent(&event);
}

inline void PushClick(Vec2 point) {
    PushMouseButton(point, true);
    PushMouseButton(point, false);
}

inline void PushKey(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&event);
}

inline void PushKeyTap(SDL_Scancode code) {
    PushKey(code, true);
    PushKey(code, false);
}

// Typed text as the platform delivers it (at most 31 bytes an event).
inline void PushText(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text.c_str(), sizeof(event.text.text) - 1);
    SDL_PushEvent(&event);
}

// An input method's composition in progress; an empty text ends it.
inline void PushComposition(const std::string& text, int cursor) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    std::strncpy(event.edit.text, text.c_str(), sizeof(event.edit.text) - 1);
    event.edit.start = cursor;
    event.edit.length = 0;
    SDL_PushEvent(&event);
}

}  // namespace kl::test_input
