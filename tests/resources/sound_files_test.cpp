// The wave files the build writes into the shared sound folder.
#include "cards/sound.h"
#include "platform/sound_player.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace tavlo {
namespace {

QString commonDir() { return QStringLiteral(TAVLO_TEST_DIST_DIR "/games/common/"); }

// Mono 16-bit samples of a file the generator wrote (its header is the plain 44 bytes).
std::vector<double> samples(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    std::vector<double> out;
    for (qsizetype i = 44; i + 1 < all.size(); i += 2)
        out.push_back(qFromLittleEndian<qint16>(all.constData() + i) / 32768.0);
    return out;
}

TEST(SoundFiles, EveryPlayedFileExistsAndIsAQuietWave) {
    // The sound table's files, as the program names them, and two voices.
    QStringList files = {"didaviz/v271013a5.wav", "didaviz/v274002a1.wav"};
    const QString shared = QStringLiteral("../common/");
    for (int i = 1; i <= 6; ++i) files << SoundFile(i).mid(shared.size());
    for (CardSound c : {CardSound::Raise, CardSound::Lower, CardSound::ToTable, CardSound::Hint})
        files << CardSoundFile(c).mid(shared.size());
    for (const QString& name : files) {
        const QString path = commonDir() + name;
        ASSERT_TRUE(IsPlayableWave(path)) << name.toStdString();
        const auto s = samples(path);
        ASSERT_FALSE(s.empty()) << name.toStdString();
        double peak = 0;
        for (double v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.05) << name.toStdString();
        EXPECT_LT(peak, 0.5) << name.toStdString();
        // Effects start and end in silence: no click when a sound is cut in or out. The
        // music wraps round instead (next test).
        if (name == "music/majiang.wav") continue;
        EXPECT_LT(std::fabs(s.front()), 0.01) << name.toStdString();
        EXPECT_LT(std::fabs(s.back()), 0.01) << name.toStdString();
    }
}

TEST(SoundFiles, MusicLoopsWithoutAJump) {
    const auto s = samples(commonDir() + "music/majiang.wav");
    ASSERT_GT(s.size(), 22050u * 10);
    // The step across the loop point is no larger than the steps inside the music.
    double largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largest);
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.02);
}

TEST(SoundFiles, VoicePhrasesForEveryAssignedVoice) {
    for (int voice : {10, 20, 30, 40})
        for (const char* sex : {"13", "02"})
            for (int n = 1; n <= 5; ++n) {
                const QString name = QStringLiteral("didaviz/v27%1%2a%3.wav").arg(voice).arg(sex).arg(n);
                EXPECT_TRUE(IsPlayableWave(commonDir() + name)) << name.toStdString();
            }
}

}  // namespace
}  // namespace tavlo
