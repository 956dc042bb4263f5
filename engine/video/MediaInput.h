#pragma once
// An opened media file and the decoder of one of its streams, owned the way FFmpeg wants
// them freed. Used only by the video library's decoding code, on its worker thread, once
// OpenFile has loaded the libraries.
#include "engine/video/AvLibrary.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kl::media {

struct FormatCloser {
    void operator()(AVFormatContext* context) const { Av().avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { Av().avcodec_free_context(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { Av().av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { Av().av_frame_free(&frame); }
};
using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecCloser>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;

// A file opened with its stream information read, the libraries loaded first; null with
// `error` set when it cannot be (or they cannot be: the error names the library).
Format OpenFile(const std::filesystem::path& file, std::string& error);

// The best stream of `type` and a decoder opened for it; `index` is -1 when the file has
// no such stream, and the decoder is null with `error` set when it cannot be opened.
struct StreamDecoder {
    int index = -1;
    Codec codec;
};
StreamDecoder OpenStream(AVFormatContext& format, AVMediaType type, std::string& error);

// FFmpeg's text for an error code.
std::string ErrorText(int code);

}  // namespace kl::media
