#include "engine/video/AvLibrary.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <stdexcept>
#include <utility>

namespace kl {
namespace {

// One shared library being bound. Each function is looked up only in the library that
// has it: a missed lookup sets SDL's error, whose buffer a worker thread would leave behind.
class Binder {
public:
    Binder(void* object, const std::string& file) : object_(object), file_(file) {}

    template <typename Function>
    void operator()(const char* name, Function& slot) {
        if (!missing_.empty()) return;
        slot = reinterpret_cast<Function>(SDL_LoadFunction(object_, name));
        if (slot == nullptr) missing_ = name;
    }
    // Empty when every function was found.
    std::string Error() const { return missing_.empty() ? "" : file_ + " has no function " + missing_; }

private:
    void* object_;
    const std::string& file_;
    std::string missing_;
};

// The name as text and the slot of the same name.
#define KL_BIND(function) bind(#function, av.function)

std::string BindAvutil(void* object, const std::string& file, AvLibrary& av) {
    Binder bind(object, file);
    KL_BIND(av_log_set_level);
    KL_BIND(av_strerror);
    KL_BIND(av_channel_layout_default);
    KL_BIND(av_channel_layout_uninit);
    KL_BIND(av_frame_alloc);
    KL_BIND(av_frame_free);
    KL_BIND(av_frame_unref);
    return bind.Error();
}

std::string BindSwresample(void* object, const std::string& file, AvLibrary& av) {
    Binder bind(object, file);
    KL_BIND(swr_alloc_set_opts2);
    KL_BIND(swr_init);
    KL_BIND(swr_get_out_samples);
    KL_BIND(swr_convert);
    KL_BIND(swr_free);
    return bind.Error();
}

std::string BindSwscale(void* object, const std::string& file, AvLibrary& av) {
    Binder bind(object, file);
    KL_BIND(sws_getCachedContext);
    KL_BIND(sws_scale);
    KL_BIND(sws_freeContext);
    return bind.Error();
}

std::string BindAvcodec(void* object, const std::string& file, AvLibrary& av) {
    Binder bind(object, file);
    KL_BIND(av_packet_alloc);
    KL_BIND(av_packet_free);
    KL_BIND(av_packet_unref);
    KL_BIND(avcodec_alloc_context3);
    KL_BIND(avcodec_free_context);
    KL_BIND(avcodec_parameters_to_context);
    KL_BIND(avcodec_open2);
    KL_BIND(avcodec_send_packet);
    KL_BIND(avcodec_receive_frame);
    return bind.Error();
}

std::string BindAvformat(void* object, const std::string& file, AvLibrary& av) {
    Binder bind(object, file);
    KL_BIND(avformat_open_input);
    KL_BIND(avformat_find_stream_info);
    KL_BIND(avformat_close_input);
    KL_BIND(av_find_best_stream);
    KL_BIND(av_read_frame);
    return bind.Error();
}

#undef KL_BIND

struct Loaded {
    std::optional<AvLibrary> library;
    std::string error;
};

Loaded LoadOnce() {
    Loaded loaded;
    loaded.library = AvLibrary::Open(AvLibrary::BuiltAgainst(), loaded.error);
    if (!loaded.library) {
        log::Error("Video: FFmpeg is not available, no clip can play: {}", loaded.error);
        return loaded;
    }
    // Failures reach the game's log; the libraries' own console output would only repeat them.
    loaded.library->av_log_set_level(AV_LOG_QUIET);
    return loaded;
}

}  // namespace

AvFiles AvLibrary::BuiltAgainst() {
    return {KITLINE_AVUTIL_LIBRARY, KITLINE_SWRESAMPLE_LIBRARY, KITLINE_SWSCALE_LIBRARY, KITLINE_AVCODEC_LIBRARY,
            KITLINE_AVFORMAT_LIBRARY};
}

std::optional<AvLibrary> AvLibrary::Open(const AvFiles& files, std::string& error) {
    using BindFunctions = std::string (*)(void*, const std::string&, AvLibrary&);
    const std::pair<const std::string*, BindFunctions> libraries[] = {
        {&files.avutil, &BindAvutil},   {&files.swresample, &BindSwresample}, {&files.swscale, &BindSwscale},
        {&files.avcodec, &BindAvcodec}, {&files.avformat, &BindAvformat}};
    // What loaded stays loaded, even when a later library fails: unloading FFmpeg would
    // strand what its codecs' libraries allocate as they load.
    AvLibrary av;
    for (const auto& [file, bind] : libraries) {
        void* object = SDL_LoadObject(file->c_str());
        error = object == nullptr ? *file + " could not be loaded: " + SDL_GetError() : bind(object, *file, av);
        if (!error.empty()) return std::nullopt;
    }
    // Kept loaded until the process ends: a decoder may be destroyed as late as that.
    return av;
}

const AvLibrary* AvLibrary::Load(std::string& error) {
    static const Loaded loaded = LoadOnce();
    if (!loaded.library) error = loaded.error;
    return loaded.library ? &*loaded.library : nullptr;
}

const AvLibrary& Av() {
    std::string error;
    const AvLibrary* library = AvLibrary::Load(error);
    if (library == nullptr) throw std::logic_error("FFmpeg is used before it was loaded: " + error);
    return *library;
}

}  // namespace kl
