/*
 * Takes single INI lines apart and puts them together. SectionNameOf and EntryOf return views into
 * the line they are given, which has to outlive them; ValueAsRead and EntryLine return text of
 * their own. These two share IsQuoted, so that the quotes one adds are those the other strips.
 */
#include "settings/IniLine.h"

namespace {

bool IsQuoted(QStringView text) {
    return text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
           text.back() == text.front();
}

}  // namespace

std::optional<QStringView> SectionNameOf(QStringView line) {
    const QStringView text = line.trimmed();
    if (!text.startsWith(u'[')) return std::nullopt;
    const qsizetype close = text.lastIndexOf(u']');
    // `text` starts with "[", so this is the case of no "]" at all.
    if (close < 1) return std::nullopt;
    return text.sliced(1, close - 1).trimmed();
}

std::optional<IniEntry> EntryOf(QStringView line) {
    const qsizetype equals = line.indexOf(u'=');
    // Thus "[a=b]" is a header, but "[a=b" is a key line.
    if (equals < 0 || SectionNameOf(line)) return std::nullopt;
    return IniEntry{line.first(equals).trimmed(), line.sliced(equals + 1)};
}

QString NameKey(QStringView name) {
    return name.toString().toCaseFolded();
}

bool SameName(QStringView a, QStringView b) {
    return NameKey(a) == NameKey(b);
}

QString ValueAsRead(QStringView stored, qsizetype maxLength) {
    QStringView value = stored.trimmed();
    if (IsQuoted(value)) value = value.sliced(1, value.size() - 2);
    if (value.size() > maxLength) {
        value.truncate(maxLength);
        // maxLength must be at least 1, or back() would have no character to look at.
        if (value.back().isHighSurrogate()) value.chop(1);
    }
    return value.toString();
}

QString EntryLine(QStringView key, const QString& value) {
    // A value "a" that includes its quotes is stored as ""a"" and reads back as "a".
    QString text = value;
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    // The reader strips one pair of quotes from the trimmed value, so the
    // extra pair is needed exactly when that value looks quoted.
    if (IsQuoted(QStringView(text).trimmed())) text = u'"' + text + u'"';
    return key.toString() + u'=' + text;
}
