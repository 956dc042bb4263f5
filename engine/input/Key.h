#pragma once
// The keys the game and its developer tools listen to. Letters are by position on the
// keyboard (W, A, S and D stay where they are on any layout).
namespace kl {

enum class Key {
    Left, Right, Up, Down,
    A, D, W, S,
    Tab, Escape, Return, Backspace, Space,
    Delete, Home, End,
    Keypad1, Keypad2,
    F3,
    Count
};

}  // namespace kl
