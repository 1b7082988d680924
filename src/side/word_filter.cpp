#include "side/word_filter.h"

namespace tavlo {

namespace {

// Invented placeholder words. The order matters: a longer word stands before a shorter
// one that begins it, so the longer one goes whole.
constexpr const char* kWords[] = {
    "丁卯辰", "庚戌", "壬癸亥", "甲子丑",  // names of persons
    "乌有社",                               // an organisation
    "臭鸡蛋", "烂番薯", "蠢木头", "笨蛋呆瓜", "笨蛋", "彘", "滚粗", "呸呸",  // profanities
    "zorp", "blix",                         // English profanities, lower case
};

}  // namespace

QString FiltText(const QString& text, const QStringList& words) {
    QString out = text;
    for (const QString& w : words)
        if (!w.isEmpty()) out.replace(w, QString(), Qt::CaseSensitive);
    return out;
}

QString FiltText(const QString& text) { return FiltText(text, FilterWords()); }

const QStringList& FilterWords() {
    static const QStringList words = [] {
        QStringList l;
        for (const char* w : kWords) l << QString::fromUtf8(w);
        return l;
    }();
    return words;
}

}  // namespace tavlo
