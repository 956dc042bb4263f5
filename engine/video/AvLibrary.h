#pragma once
// FFmpeg, opened the first time a clip is decoded rather than when the process starts: its
// five libraries and their codecs bring a hundred-odd shared libraries and tens of
// milliseconds to every start-up, and most programs (the stage driver, most tests) never
// play a video. Only the headers are used at build time.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <optional>
#include <string>

namespace kl {

// The shared libraries, by their file names.
struct AvFiles {
    std::string avutil;
    std::string swresample;
    std::string swscale;
    std::string avcodec;
    std::string avformat;
};

struct AvLibrary {
    // The functions, loaded on the first call from any thread; null when a library cannot
    // be opened or lacks a function, with `error` set to the reason, which names the
    // library. The reason is logged the first time.
    static const AvLibrary* Load(std::string& error);
    // The libraries the headers were built against.
    static AvFiles BuiltAgainst();
    // Opens `files` and binds each function from its own library; empty with `error` set
    // when that fails.
    static std::optional<AvLibrary> Open(const AvFiles& files, std::string& error);

    // libavutil
    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::av_strerror) av_strerror = nullptr;
    decltype(&::av_channel_layout_default) av_channel_layout_default = nullptr;
    decltype(&::av_channel_layout_uninit) av_channel_layout_uninit = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_frame_unref) av_frame_unref = nullptr;

    // libavcodec
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;

    // libavformat
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;

    // libswscale
    decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&::sws_scale) sws_scale = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;

    // libswresample
    decltype(&::swr_alloc_set_opts2) swr_alloc_set_opts2 = nullptr;
    decltype(&::swr_init) swr_init = nullptr;
    decltype(&::swr_get_out_samples) swr_get_out_samples = nullptr;
    decltype(&::swr_convert) swr_convert = nullptr;
    decltype(&::swr_free) swr_free = nullptr;
};

// The library once loaded: for code that runs only on what it made, after Load succeeded.
const AvLibrary& Av();

}  // namespace kl
