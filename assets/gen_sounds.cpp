// Writes every wave file the client plays into the shared sound folder given on the
// command line: music/, pk/ and didaviz/ (chat voice phrases). Soft tones with smooth
// envelopes, well below full scale; the background music loops without a click because
// its notes are mixed into a circular buffer, so every tail wraps into the start.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

bool writeWave(const std::filesystem::path& path, const Samples& s) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
    f.write("RIFF", 4); u32(36 + bytes); f.write("WAVE", 4);
    f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
    f.write("data", 4); u32(bytes);
    for (double v : s) {
        const double c = std::fmax(-1.0, std::fmin(1.0, v));
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767))));
    }
    return static_cast<bool>(f);
}

int samplesOf(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Attack-then-exponential-decay envelope that reaches exactly 0 at the end.
double envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t >= length) return 0;
    const double a = t < attack ? t / attack : 1.0;
    const double d = std::exp(-(t - std::fmin(t, attack)) / decay);
    const double tail = std::fmin(1.0, (length - t) / 0.01);  // last 10 ms fade to silence
    return a * d * tail;
}

// A plucked-string tone: a few harmonics, the upper ones dying faster.
double pluck(double t, double f) {
    return std::sin(2 * kPi * f * t) + 0.35 * std::sin(4 * kPi * f * t) * std::exp(-t * 6) +
           0.12 * std::sin(6 * kPi * f * t) * std::exp(-t * 10);
}

double triangle(double phase) {
    const double x = phase - std::floor(phase);
    return 4 * std::fabs(x - 0.5) - 1;
}

// Adds one note into `out` at `start` seconds; `wrap` mixes past the end into the start.
template <class Voice>
void addNote(Samples& out, double start, double length, double gain, bool wrap, Voice voice, double attack,
             double decay) {
    const int n0 = samplesOf(start), n = samplesOf(length);
    const auto size = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        int k = n0 + i;
        if (k >= size) {
            if (!wrap) break;
            k %= size;
        }
        const double t = static_cast<double>(i) / kRate;
        out[static_cast<std::size_t>(k)] += gain * envelope(t, length, attack, decay) * voice(t);
    }
}

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void normalise(Samples& s, double peak) {
    double m = 0;
    for (double v : s) m = std::fmax(m, std::fabs(v));
    if (m > 0)
        for (double& v : s) v *= peak / m;
}

// ---- the background music ---------------------------------------------------------------

Samples music() {
    // 8 bars of 4 beats at 96 beats a minute in D major pentatonic; loops seamlessly.
    const double beat = 60.0 / 96;
    Samples out(static_cast<std::size_t>(samplesOf(beat * 32)));
    // Melody: (beat, length in beats, MIDI note).
    struct N { double at, len; int note; };
    const N melody[] = {
        {0, 1, 74}, {1, 0.5, 76}, {1.5, 0.5, 78}, {2, 1.5, 81}, {3.5, 0.5, 78},
        {4, 1, 76}, {5, 1, 74}, {6, 2, 71},
        {8, 1, 74}, {9, 0.5, 76}, {9.5, 0.5, 74}, {10, 1, 71}, {11, 1, 69},
        {12, 1.5, 71}, {13.5, 0.5, 74}, {14, 2, 76},
        {16, 1, 78}, {17, 0.5, 81}, {17.5, 0.5, 83}, {18, 1.5, 81}, {19.5, 0.5, 78},
        {20, 1, 76}, {21, 1, 78}, {22, 2, 74},
        {24, 1, 71}, {25, 0.5, 74}, {25.5, 0.5, 76}, {26, 1, 78}, {27, 1, 76},
        {28, 1.5, 74}, {29.5, 0.5, 71}, {30, 2, 74},
    };
    for (const N& m : melody) {
        const double f = midiHz(m.note);
        addNote(out, m.at * beat, m.len * beat + 0.6, 0.5, true, [f](double t) { return pluck(t, f); }, 0.004, 0.45);
    }
    // Bass and a soft chord pluck on every bar: D, B minor, G, A.
    const int roots[] = {50, 47, 43, 45, 50, 47, 43, 45};
    for (int bar = 0; bar < 8; ++bar) {
        const double at = bar * 4 * beat;
        const double fb = midiHz(roots[bar]);
        addNote(out, at, 4 * beat, 0.35, true,
                [fb](double t) { return 0.8 * std::sin(2 * kPi * fb * t) + 0.2 * triangle(fb * t); }, 0.02, 1.2);
        for (int k : {12, 16, 19}) {
            const double fc = midiHz(roots[bar] + k);
            addNote(out, at + 2 * beat, 2 * beat, 0.12, true, [fc](double t) { return pluck(t, fc); }, 0.01, 0.5);
        }
    }
    normalise(out, 0.28);
    return out;
}

// ---- effects ----------------------------------------------------------------------------

// A short card snap: filtered noise with a fast decay and a soft tone under it.
Samples snap(double length, double tone, double decay) {
    Samples out(static_cast<std::size_t>(samplesOf(length)));
    std::uint32_t seed = 12345;
    double lp = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        seed = seed * 1664525u + 1013904223u;
        const double noise = (static_cast<double>(seed >> 8) / (1 << 24)) * 2 - 1;
        lp += 0.35 * (noise - lp);
        out[i] = envelope(t, length, 0.001, decay) * (0.7 * lp + 0.5 * std::sin(2 * kPi * tone * t));
    }
    normalise(out, 0.3);
    return out;
}

// A tone gliding from one pitch to another.
Samples glide(double f0, double f1, double length) {
    Samples out(static_cast<std::size_t>(samplesOf(length)));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 + (f1 - f0) * t / length;
        phase += f / kRate;
        out[i] = envelope(t, length, 0.004, length / 3) * (0.8 * std::sin(2 * kPi * phase) + 0.2 * triangle(phase));
    }
    normalise(out, 0.25);
    return out;
}

// Notes in sequence, each ringing like a small bell.
Samples chime(std::initializer_list<int> notes, double step, double ring) {
    const double length = step * (static_cast<double>(notes.size()) - 1) + ring;
    Samples out(static_cast<std::size_t>(samplesOf(length)));
    double at = 0;
    for (int note : notes) {
        const double f = midiHz(note);
        addNote(out, at, ring, 1.0, false,
                [f](double t) { return std::sin(2 * kPi * f * t) + 0.25 * std::sin(2 * kPi * f * 2.76 * t) * std::exp(-t * 12); },
                0.003, ring / 4);
        at += step;
    }
    normalise(out, 0.25);
    return out;
}

// A run of snaps, as when cards are shuffled or taken.
Samples ripple(int count, double gap) {
    const Samples one = snap(0.05, 1500, 0.012);
    Samples out(static_cast<std::size_t>(samplesOf(gap * count + 0.06)));
    for (int k = 0; k < count; ++k) {
        const auto at = static_cast<std::size_t>(samplesOf(k * gap));
        const double gain = 0.6 + 0.4 * std::sin(k * 1.7) * std::sin(k * 1.7);
        for (std::size_t i = 0; i < one.size() && at + i < out.size(); ++i) out[at + i] += gain * one[i];
    }
    normalise(out, 0.3);
    return out;
}

// ---- chat voice phrases -----------------------------------------------------------------

// A murmured phrase of vowel-like syllables: a pitched voice with two formant peaks.
Samples phrase(double f0, int timbre, int number) {
    static const double formants[][2] = {{730, 1090}, {530, 1840}, {570, 840}, {300, 2200}, {660, 1700}};
    const int syllables = 2 + number % 4;
    const double syl = 0.16;
    const double length = syllables * syl + 0.1;
    Samples out(static_cast<std::size_t>(samplesOf(length)));
    for (int s = 0; s < syllables; ++s) {
        const double* fm = formants[(timbre + s * (number + 1)) % 5];
        const double rise = ((s + number) % 3 - 1) * 0.12;  // pitch contour per syllable
        double phase = 0;
        const int n0 = samplesOf(s * syl), n = samplesOf(syl * 1.1);
        for (int i = 0; i < n && n0 + i < static_cast<int>(out.size()); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double f = f0 * (1 + rise * t / syl) * (1 + 0.01 * std::sin(2 * kPi * 5.5 * t));
            phase += f / kRate;
            double v = 0;
            for (int h = 1; h * f < 3500; ++h) {
                const double hf = h * f;
                const double w = std::exp(-std::pow((hf - fm[0]) / 180, 2)) + 0.6 * std::exp(-std::pow((hf - fm[1]) / 260, 2)) +
                                 0.15 / h;
                v += w * std::sin(2 * kPi * h * phase);
            }
            out[static_cast<std::size_t>(n0 + i)] += envelope(t, syl * 1.1, 0.02, syl * 0.7) * v;
        }
    }
    normalise(out, 0.3);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COMMON_DIR\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root(argv[1]);
    std::error_code ec;
    for (const char* sub : {"music", "pk", "didaviz"}) fs::create_directories(root / sub, ec);

    struct File { const char* path; Samples data; };
    std::vector<File> files;
    files.push_back({"music/majiang.wav", music()});
    files.push_back({"music/dapai.wav", snap(0.07, 1200, 0.015)});
    files.push_back({"music/qupai.wav", ripple(2, 0.09)});
    files.push_back({"music/xipai.wav", ripple(14, 0.045)});
    files.push_back({"music/zhise.wav", ripple(5, 0.11)});
    files.push_back({"music/tishi.wav", chime({81}, 0.0, 0.22)});
    files.push_back({"pk/sys020.wav", glide(660, 990, 0.07)});
    files.push_back({"pk/sys030.wav", glide(880, 560, 0.07)});
    files.push_back({"pk/sys070.wav", snap(0.12, 420, 0.03)});
    files.push_back({"pk/sys110.wav", chime({76, 81}, 0.1, 0.3)});
    bool ok = true;
    for (const File& f : files) ok = writeWave(root / f.path, f.data) && ok;

    // Voice phrases: v + group 27 + voice 10/20/30/40 + sex and sex code (13 men, 02 women)
    // + letter + number.
    for (int voice = 1; voice <= 4; ++voice)
        for (int man = 0; man <= 1; ++man)
            for (int number = 1; number <= 5; ++number) {
                const std::string name = "v27" + std::to_string(voice * 10) + (man ? "13" : "02") + "a" +
                                         std::to_string(number) + ".wav";
                const double f0 = (man ? 120.0 : 215.0) * (1 + 0.06 * voice);
                ok = writeWave(root / "didaviz" / name, phrase(f0, voice + man, number)) && ok;
            }
    if (!ok) std::fprintf(stderr, "cannot write the sound files under %s\n", argv[1]);
    return ok ? 0 : 1;
}
