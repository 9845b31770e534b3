/*
 * Turns worker results into text payloads and back, and passes them between the run and its
 * journal. Record hands a payload to the installed recorder; Feed goes the other way, picking the
 * decoder by kind and giving the result and its sequence number to Http or File. Each
 * Encode/Decode pair must agree on field order and count, since fields carry no names.
 */
#include "engine/net/WorkerJournal.h"

#include "engine/log/Log.h"
#include "engine/net/File.h"
#include "engine/net/FileResult.h"
#include "engine/net/Http.h"
#include "engine/net/HttpResult.h"

#include <charconv>
#include <vector>

namespace engine {
namespace {

std::function<void(const std::string&, const std::string&)> g_recorder;
std::function<bool()> g_replaying;

// Fields joined by '|', texts in hex: bodies may hold any bytes, and the
// journal line around the payload is JSON, which wants valid UTF-8.
std::string Hex(const std::string& bytes) {
    // The loop variable is unsigned because a negative char would index before the table. Byte
    // 0xAF gives 10 and 15, so "af".
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Takes lowercase digits only, as Hex writes them. On a bad digit, out keeps the bytes decoded so
// far.
bool Unhex(std::string_view hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    out.reserve(hex.size() / 2);
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = value(hex[i]), lo = value(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(char(hi * 16 + lo));
    }
    return true;
}

// Keeps empty fields, so "7||" gives "7", "" and "", and an empty text gives one empty part.
// Decoders can therefore check an exact count even when a text was empty. The views point into the
// input, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        parts.push_back(
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return parts;
        start = bar + 1;
    }
}

template <class T> bool Number(std::string_view text, T& out) {
    // The end check refuses trailing characters: "12x" parses as 12 but stops early. Empty and
    // out-of-range texts fail through ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

void WorkerJournal::SetRecorder(std::function<void(const std::string&, const std::string&)> recorder) {
    g_recorder = std::move(recorder);
}

void WorkerJournal::SetReplaying(std::function<bool()> replaying) {
    g_replaying = std::move(replaying);
}

bool WorkerJournal::Replaying() {
    // Calling an empty std::function throws, so an unset hook has to read as not replaying.
    return g_replaying && g_replaying();
}

void WorkerJournal::Record(const std::string& kind, const std::string& payload) {
    if (g_recorder) g_recorder(kind, payload);
}

bool WorkerJournal::Feed(const std::string& kind, const std::string& payload) {
    uint64_t sequence = 0;
    if (kind == HttpKind) {
        HttpResult result;
        if (!DecodeHttp(payload, sequence, result)) {
            Log::Error("replay: a recorded http result does not parse");
            return false;
        }
        return Http::FeedReplay(sequence, std::move(result));
    }
    if (kind == FileKind) {
        FileResult result;
        if (!DecodeFile(payload, sequence, result)) {
            Log::Error("replay: a recorded file read does not parse");
            return false;
        }
        return File::FeedReplay(sequence, std::move(result));
    }
    return false;
}

std::string WorkerJournal::EncodeHttp(uint64_t sequence, const HttpResult& r) {
    // Sequence 3, status 200, no error and body "ok" give "3|0|0|1|200||6f6b". Hex never produces
    // '|', so the texts can't add fields.
    return std::to_string(sequence) + "|" + (r.NetworkError ? "1" : "0") + "|" + (r.HttpError ? "1" : "0") +
           "|" + (r.DownloadComplete ? "1" : "0") + "|" + std::to_string(r.ResponseCode) + "|" +
           Hex(r.Error) + "|" + Hex(r.Body);
}

bool WorkerJournal::DecodeHttp(const std::string& payload, uint64_t& sequence, HttpResult& r) {
    auto parts = Split(payload);
    if (parts.size() != 7) return false;
    auto flag = [](std::string_view f, bool& out) {
        if (f != "0" && f != "1") return false;
        out = f == "1";
        return true;
    };
    // Stops at the first bad field, leaving r partly filled; Feed drops it in that case.
    return Number(parts[0], sequence) && flag(parts[1], r.NetworkError) && flag(parts[2], r.HttpError) &&
           flag(parts[3], r.DownloadComplete) && Number(parts[4], r.ResponseCode) &&
           Unhex(parts[5], r.Error) && Unhex(parts[6], r.Body);
}

std::string WorkerJournal::EncodeFile(uint64_t sequence, const FileResult& r) {
    return std::to_string(sequence) + "|" + (r.Ok ? "1" : "0") + "|" + Hex(r.Error) + "|" + Hex(r.Text);
}

bool WorkerJournal::DecodeFile(const std::string& payload, uint64_t& sequence, FileResult& r) {
    auto parts = Split(payload);
    if (parts.size() != 4 || (parts[1] != "0" && parts[1] != "1")) return false;
    r.Ok = parts[1] == "1";
    return Number(parts[0], sequence) && Unhex(parts[2], r.Error) && Unhex(parts[3], r.Text);
}

} // namespace engine
