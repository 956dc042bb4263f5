#pragma once
// The game's log: information, warning and error lines. Everything the game reports
// goes here and nowhere else; tests capture the lines to check exact texts.
#include <spdlog/spdlog.h>

#include <string>
#include <vector>

namespace kl::log {

template <class... Args>
void Info(spdlog::format_string_t<Args...> text, Args&&... args) {
    spdlog::info(text, std::forward<Args>(args)...);
}
template <class... Args>
void Warn(spdlog::format_string_t<Args...> text, Args&&... args) {
    spdlog::warn(text, std::forward<Args>(args)...);
}
template <class... Args>
void Error(spdlog::format_string_t<Args...> text, Args&&... args) {
    spdlog::error(text, std::forward<Args>(args)...);
}

enum class Level { Info, Warn, Error };

struct Line {
    Level level;
    std::string text;
};

// While alive, every line logged is also kept here. One capture at a time.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const;
    bool Has(Level level, const std::string& text) const;
    bool HasContaining(Level level, const std::string& part) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace kl::log
