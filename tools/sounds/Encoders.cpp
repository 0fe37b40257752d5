// MP3 and Ogg Vorbis encoding of the synthesised sounds.
#include "Encoders.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace sounds {
namespace {

// Turns mono float samples into a complete MP3 or Ogg Vorbis file held in memory. Both encoders
// set up their library, feed it the samples, flush what it still holds and return the collected
// bytes; a failure they detect gives no value and a reason in `why`. The MP3 path converts to
// 16-bit, encodes everything in one call and then overwrites the first frame. The Ogg path feeds
// floats in small blocks and collects finished pages as it goes.
constexpr int kMp3BitRate = 96;      // kbit/s, mono
constexpr int kMp3Quality = 2;       // LAME's 0 (best) .. 9
constexpr float kOggQuality = 0.4f;  // libvorbis's -0.1 .. 1
constexpr int kOggSerial = 0x51560001;
constexpr int kOggBlock = 1024;

// Lets the unique_ptr close the encoder on every return from encodeMp3, early failures included.
struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// The page points into memory that libogg reuses on later calls, so both parts are copied at once,
// header first.
void appendPage(Bytes& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Mono 16-bit samples, rounded and clamped (the synthesis leaves headroom, so clamping never bites).
std::vector<int16_t> toPcm16(const Samples& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // One factor for both signs keeps the range symmetric: 1.0 gives 32767, -1.0 gives -32767,
        // and 0.5 gives 16383.5, which lround takes to 16384.
        double v = std::clamp(static_cast<double>(samples[i]) * 32767.0, -32767.0, 32767.0);
        pcm[i] = static_cast<int16_t>(std::lround(v));
    }
    return pcm;
}

}  // namespace

std::optional<Bytes> encodeMp3(const Samples& samples, int rate, std::string& why) {
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        why = "LAME could not start";
        return std::nullopt;
    }
    lame_global_flags* gf = lame.get();
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, rate);
    // Set explicitly, because LAME otherwise chooses the output rate itself and may resample.
    lame_set_out_samplerate(gf, rate);
    lame_set_brate(gf, kMp3BitRate);
    lame_set_VBR(gf, vbr_off);
    lame_set_quality(gf, kMp3Quality);
    lame_set_write_id3tag_automatic(gf, 0);
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) {
        why = "LAME refused the parameters";
        return std::nullopt;
    }
    std::vector<int16_t> pcm = toPcm16(samples);
    // LAME's own bound for the output of one call, plus the flush.
    Bytes out(pcm.size() * 5 / 4 + 7200 + 7200);
    int written = lame_encode_buffer(gf, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                                     static_cast<int>(out.size()));
    if (written < 0) {
        why = "LAME failed to encode (" + std::to_string(written) + ")";
        return std::nullopt;
    }
    // The flush continues right behind the bytes already written and is told only the room that is
    // left.
    int flushed = lame_encode_flush(gf, out.data() + written, static_cast<int>(out.size()) - written);
    if (flushed < 0) {
        why = "LAME failed to flush (" + std::to_string(flushed) + ")";
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + flushed));
    // The first frame was left blank for the Info frame, which is only known now.
    unsigned char tag[2880];
    std::size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    // LAME returns the size it needs when the buffer is too small, so a result above sizeof tag
    // means nothing was copied. The last test keeps the copy below inside `out`.
    if (tagSize == 0 || tagSize > sizeof tag || tagSize > out.size()) {
        why = "LAME gave no Info frame";
        return std::nullopt;
    }
    std::copy(tag, tag + tagSize, out.begin());
    return out;
}

std::optional<Bytes> encodeOgg(const Samples& samples, int rate, std::string& why) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, kOggQuality) != 0) {
        vorbis_info_clear(&info);
        why = "libvorbis refused the parameters";
        return std::nullopt;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kOggSerial);

    Bytes out;
    ogg_page page;
    ogg_packet header, commentHeader, codeHeader;
    // A decoder needs these three packets before any audio, in exactly this order.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // The headers end a page of their own, as the format asks.
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // Moves all that the analysis has ready into `out`: blocks become packets, packets become
    // pages. pageout hands over a page only once enough data has gathered, so a remainder stays in
    // the stream for a later call or the final flush.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
            }
        }
    };
    std::size_t done = 0;
    while (done < samples.size()) {
        // 2500 samples go in as 1024, 1024 and 452. With no samples the loop is skipped, and the
        // headers and end of stream are still processed.
        int n = static_cast<int>(std::min<std::size_t>(kOggBlock, samples.size() - done));
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        std::copy(samples.begin() + static_cast<std::ptrdiff_t>(done),
                  samples.begin() + static_cast<std::ptrdiff_t>(done) + n, buffer[0]);
        vorbis_analysis_wrote(&dsp, n);
        done += static_cast<std::size_t>(n);
        drain();
    }
    // This lets the analysis release the samples it was holding back for overlap, so one more
    // drain must follow.
    vorbis_analysis_wrote(&dsp, 0);  // end of stream
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // Torn down in reverse order of setup, since the block refers to the dsp state and that to
    // `info`.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace sounds
