/*
 * Parses a value change dump in two phases over one stream of words: the definitions build the
 * channels and map identifier codes to them, then value changes are looked up by code and appended
 * as level changes. The words are views into the dump's bytes, which must stay in place during the
 * parse. Errors are thrown as a Failure from any depth and become the result's line and problem in
 * one place. Repeated names and the length of a sample are settled last, as both need the finished
 * definitions.
 */
#include "capture/VcdReader.h"

#include <QHash>
#include <QRegularExpression>
#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>

#include "capture/RateText.h"

namespace {

using Level = Capture::Level;

// Names are copied into every channel a variable has, and a scope's into
// every channel named with its scopes: their length is bounded as the
// channels' number is.
constexpr size_t kLongestName = 256;
constexpr size_t kLongestScopes = 1024;

// A view into the dump and no copy: it is good only as long as the dump's bytes are.
struct Token {
    std::string_view text;
    qsizetype line = 0;
};

// The dump's words, separated by any run of white space, with the line each
// starts on.
class Tokens {
public:
    explicit Tokens(const QByteArray& text)
        : at_(text.constData()), end_(text.constData() + text.size()) {}

    std::optional<Token> Next() {
        // Newlines are counted here alone. A word holds none, so line_ is right for the word that
        // follows.
        while (at_ < end_ && IsSpace(*at_)) {
            if (*at_ == '\n') ++line_;
            ++at_;
        }
        if (at_ == end_) return std::nullopt;
        const char* const start = at_;
        while (at_ < end_ && !IsSpace(*at_)) ++at_;
        return Token{{start, size_t(at_ - start)}, line_};
    }
    // The line reached so far, for problems at the dump's end where there is no word to point to.
    qsizetype Line() const { return line_; }

private:
    static bool IsSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    const char* at_;
    const char* end_;
    qsizetype line_ = 1;
};

// A word as a problem quotes it, cut to 40 bytes, so that a huge word does not make a huge
// message.
QString Shown(std::string_view word) {
    constexpr size_t kLongest = 40;
    const QString text = QString::fromUtf8(word.data(), qsizetype(std::min(word.size(), kLongest)));
    return word.size() > kLongest ? text + QStringLiteral("...") : text;
}

// Thrown by VcdParser::Fail and caught in Read; it does not leave the parser.
struct Failure {
    qsizetype line;
    QString problem;
};

// The whole text must be a number from 0 up that fits in int64_t. An empty text, "12a", a number
// too large and a negative one give none.
std::optional<int64_t> NumberOf(std::string_view digits) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < 0)
        return std::nullopt;
    return value;
}

// The digits and the unit come joined: "10ns" splits into "10" and "ns" and gives 10 * 1e-9 =
// 1e-8.
std::optional<double> TimescaleSeconds(const std::string& text) {
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    const std::string number = text.substr(0, digits);
    const std::string unit = text.substr(digits);
    const std::unordered_map<std::string, double> units{{"s", 1},     {"ms", 1e-3},  {"us", 1e-6},
                                                        {"ns", 1e-9}, {"ps", 1e-12}, {"fs", 1e-15}};
    const auto found = units.find(unit);
    if (found == units.end() || (number != "1" && number != "10" && number != "100"))
        return std::nullopt;
    // stod cannot fail here, as the number is one of three known texts.
    return std::stod(number) * found->second;
}

// A variable: its channels, in the order of a value's digits, the leftmost
// first.
using Bits = std::vector<uint32_t>;

// Good for one dump: Read uses up the words and moves the capture out.
class VcdParser {
public:
    explicit VcdParser(const QByteArray& text) : tokens_(text) {}

    CaptureRead Read() {
        try {
            Definitions();
            Changes();
        } catch (const Failure& failure) {
            return {std::nullopt, failure.line, failure.problem};
        }
        // After Changes is as good as before it: the changes refer to channels by number, not by
        // name.
        QualifyRepeatedNames();
        capture_.end = time_;
        // Left until now because the comment with the rate may stand before the $timescale that
        // this division needs.
        if (rate_) capture_.sampleTicks = TicksPerSample(*rate_, capture_.tickSeconds);
        return {std::move(capture_), 0, {}};
    }

private:
    // Marked as not returning, so that callers can use a value right after checking it and need no
    // return of their own.
    [[noreturn]] static void Fail(qsizetype line, const QString& problem) {
        throw Failure{line, problem};
    }

    // The words of a section up to its $end.
    std::vector<Token> Section(const Token& opening) {
        // Words inside are not interpreted, so a '$' word other than $end is taken as content.
        std::vector<Token> words;
        for (std::optional<Token> word = tokens_.Next();; word = tokens_.Next()) {
            if (!word)
                Fail(tokens_.Line(), QStringLiteral("cut short: the %1 of line %2 has no $end")
                                         .arg(Shown(opening.text), QString::number(opening.line)));
            if (word->text == "$end") return words;
            words.push_back(*word);
        }
    }

    void Definitions() {
        for (std::optional<Token> word = tokens_.Next();; word = tokens_.Next()) {
            if (!word) Fail(tokens_.Line(), QStringLiteral("cut short: no $enddefinitions"));
            const std::string_view text = word->text;
            if (text == "$enddefinitions") {
                // Read for its $end alone, which leaves the stream at the first word of the
                // changes.
                Section(*word);
                return;
            }
            if (text.empty() || text.front() != '$')
                Fail(word->line, QStringLiteral("'%1' outside a section").arg(Shown(text)));
            // Read whole before the kind is looked at, so that sections with no branch below, such
            // as $date, are passed over.
            const std::vector<Token> words = Section(*word);
            if (text == "$timescale") {
                Timescale(*word, words);
            } else if (text == "$scope") {
                // The words are the scope's kind and its name, as in "module top"; a scope with no
                // name gets an empty one, so that its $upscope still has a match.
                Scope(*word, words.size() >= 2 ? words[1].text : std::string_view());
            } else if (text == "$upscope") {
                if (scopeStarts_.empty())
                    Fail(word->line, QStringLiteral("$upscope outside a scope"));
                // With "top.cpu." as the path and cpu starting at 4, cutting to 4 leaves "top.".
                scopePath_.resize(scopeStarts_.back());
                scopeStarts_.pop_back();
            } else if (text == "$var") {
                Variable(*word, words);
            } else if (text == "$comment") {
                Comment(words);
            }
        }
    }

    // sigrok says how often it sampled: "Acquisition with 8/8 channels at
    // 1 MHz".
    void Comment(const std::vector<Token>& words) {
        // Matches at the end of the comment alone. The words are joined by single spaces first, so
        // a line break between "at" and "1 MHz" does not matter.
        static const QRegularExpression kRate(QStringLiteral(R"(\bat ([0-9.]+ [kMG]?Hz)$)"));
        QStringList text;
        for (const Token& word : words)
            text << QString::fromUtf8(word.text.data(), qsizetype(word.text.size()));
        if (const QRegularExpressionMatch match = kRate.match(text.join(u' ')); match.hasMatch())
            if (const std::optional<double> rate = RateFromText(match.captured(1))) rate_ = rate;
    }

    // The 1 is for the dot put after the name, so the bound holds for the path as it is stored.
    void Scope(const Token& opening, std::string_view name) {
        if (scopePath_.size() + name.size() + 1 > kLongestScopes)
            Fail(opening.line,
                 QStringLiteral("scopes nested beyond %1 bytes of names").arg(kLongestScopes));
        scopeStarts_.push_back(scopePath_.size());
        scopePath_ += name;
        scopePath_ += '.';
    }

    void Timescale(const Token& opening, const std::vector<Token>& words) {
        std::string text;
        // "1 ns" and "1ns" are both allowed: joining the words makes them the same.
        for (const Token& word : words) text += word.text;
        const std::optional<double> seconds = TimescaleSeconds(text);
        if (!seconds)
            Fail(opening.line, QStringLiteral("the timescale '%1' is not 1, 10 or 100 s, ms, us, "
                                              "ns, ps or fs")
                                   .arg(Shown(text)));
        capture_.tickSeconds = *seconds;
    }

    // Adds a variable to its code and a channel for each of its bits. The words are a type, a
    // width, a code, a name and perhaps a range of bits.
    void Variable(const Token& opening, std::vector<Token> words) {
        // "data[7:0]" is "data [7:0]".
        if (words.size() == 4)
            if (const size_t bracket = words[3].text.find('[');
                bracket != std::string_view::npos && bracket > 0) {
                // Copied first, as words[3] is about to be shortened and its full text is still
                // needed for the range.
                const Token whole = words[3];
                words[3].text = whole.text.substr(0, bracket);
                words.push_back({whole.text.substr(bracket), whole.line});
            }
        if (words.size() < 4 || words.size() > 5)
            Fail(opening.line, QStringLiteral("a $var needs a type, a width, a code and a name"));
        const std::optional<int64_t> width = NumberOf(words[1].text);
        if (!width || *width < 1)
            Fail(opening.line, QStringLiteral("the width '%1' is no whole number above 0")
                                   .arg(Shown(words[1].text)));
        if (words[3].text.size() > kLongestName)
            Fail(opening.line, QStringLiteral("a name longer than %1 bytes").arg(kLongestName));
        // Counts variables that get no channels as well, since each of them still takes an entry
        // in ids_.
        if (++variables_ > CaptureBounds::kMaxChannels)
            Fail(opening.line,
                 QStringLiteral("more than %1 variables").arg(CaptureBounds::kMaxChannels));
        const std::string_view type = words[0].text;
        // A code may be declared more than once, for one signal seen in several scopes. Each
        // declaration adds its own bits here, and a change of the code then reaches them all.
        Bits& bits = ids_[std::string(words[2].text)].emplace_back();
        // These have no levels. The empty entry left behind makes the code known, so that Changes
        // can accept their values.
        if (type == "real" || type == "realtime" || type == "string") return;
        if (capture_.channels.size() + *width > CaptureBounds::kMaxChannels)
            Fail(opening.line,
                 QStringLiteral("more than %1 channels").arg(CaptureBounds::kMaxChannels));
        const QString name =
            QString::fromUtf8(words[3].text.data(), qsizetype(words[3].text.size()));
        const std::vector<QString> indices =
            BitIndices(words.size() == 5 ? words[4].text : std::string_view(), *width);
        // Kept once per variable; its channels share it by number through scopeOf_.
        scopePaths_.push_back(QString::fromStdString(scopePath_));
        for (const QString& index : indices) {
            // The channel about to be appended has the present size as its number, so this has to
            // come before the append.
            bits.push_back(uint32_t(capture_.channels.size()));
            capture_.channels.append(index.isNull() ? name : name + u'[' + index + u']');
            scopeOf_.push_back(uint32_t(scopePaths_.size() - 1));
            // A channel that the dump first sets to Unknown therefore gives no change.
            levels_.push_back(Level::Unknown);
        }
    }

    // Each bit's index, the leftmost first: from "[7:0]" or "[3]" where the
    // range fits the width, otherwise from the width; none for a lone bit.
    static std::vector<QString> BitIndices(std::string_view range, int64_t width) {
        // For a width of 8, "[7:0]" spans 7 = 8 - 1 and gives 7 down to 0, while "[0:7]" gives 0
        // up to 7. "[3]" fits a width of 1; for a width of 4 it does not, and 3 down to 0 is used.
        std::vector<QString> indices;
        if (range.size() >= 3 && range.front() == '[' && range.back() == ']') {
            const std::string_view inside = range.substr(1, range.size() - 2);
            const size_t colon = inside.find(':');
            const std::optional<int64_t> first = NumberOf(inside.substr(0, colon));
            const std::optional<int64_t> last =
                colon == std::string_view::npos ? first : NumberOf(inside.substr(colon + 1));
            if (first && last && std::abs(*first - *last) == width - 1) {
                const int64_t step = *first > *last ? -1 : 1;
                // Has no end condition of its own: stepping from the first towards the last index
                // is sure to meet it.
                for (int64_t index = *first;; index += step) {
                    indices.push_back(QString::number(index));
                    if (index == *last) return indices;
                }
            }
        }
        // A null text, which tells Variable to leave the name without brackets.
        if (width == 1) return {QString()};
        for (int64_t index = width - 1; index >= 0; --index)
            indices.push_back(QString::number(index));
        return indices;
    }

    // The variables of a code, at least one, or a Failure at `line`.
    const std::vector<Bits>& Declared(const Token& id, qsizetype line) {
        const auto found = ids_.find(std::string(id.text));
        if (found == ids_.end())
            Fail(line, QStringLiteral("the variable '%1' was never declared").arg(Shown(id.text)));
        return found->second;
    }

    void Changes() {
        for (std::optional<Token> word = tokens_.Next(); word; word = tokens_.Next()) {
            const std::string_view text = word->text;
            // A word has at least one character, so front() is there to read.
            switch (text.front()) {
                case '#':
                    Time(*word);
                    break;
                case '$':
                    // $dumpvars, $dumpall, $dumpon and $dumpoff hold changes;
                    // any other section is passed over whole.
                    if (text == "$dumpvars" || text == "$dumpall" || text == "$dumpon" ||
                        text == "$dumpoff" || text == "$end")
                        break;
                    // Words of a comment could look like changes, such as "0x"; reading up to $end
                    // keeps them out.
                    Section(*word);
                    break;
                case 'b':
                case 'B':
                    // "b1010 !" is two words: the digits after the b, then the variable's code.
                    Vector(text.substr(1), NextWord(*word), word->line);
                    break;
                case 'r':
                case 'R':
                case 's':
                case 'S':
                    // The value itself is dropped, as no channel can hold it, but its code must
                    // have been declared.
                    Declared(NextWord(*word), word->line);
                    break;
                default:
                    if (!LevelOfDigit(text.front()))
                        Fail(word->line,
                             QStringLiteral("'%1' is no value change").arg(Shown(text)));
                    if (text.size() == 1)
                        Fail(word->line, QStringLiteral("a value without a variable"));
                    // "1!" is one word: the level, then the code right behind it.
                    Vector(text.substr(0, 1), {text.substr(1), word->line}, word->line);
            }
        }
    }

    Token NextWord(const Token& value) {
        std::optional<Token> id = tokens_.Next();
        if (!id)
            Fail(
                value.line,
                QStringLiteral("cut short: the value '%1' has no variable").arg(Shown(value.text)));
        return *id;
    }

    void Time(const Token& word) {
        const std::optional<int64_t> time = NumberOf(word.text.substr(1));
        if (!time) Fail(word.line, QStringLiteral("'%1' is no time").arg(Shown(word.text)));
        // The same time again is allowed, and its changes join those before it.
        if (*time < time_)
            Fail(word.line,
                 QStringLiteral("time runs backwards: #%1 after #%2").arg(*time).arg(time_));
        time_ = *time;
    }

    // Gives the digits to every variable of the code. All of them are checked before the first is
    // set, so reading LevelOfDigit's result further down needs no check.
    void Vector(std::string_view digits, const Token& id, qsizetype line) {
        for (const char digit : digits)
            if (!LevelOfDigit(digit))
                Fail(line, QStringLiteral("'%1' is no binary value").arg(Shown(digits)));
        for (const Bits& bits : Declared(id, line)) {
            // A shorter value is widened on its left: with 0 after a 1, or
            // with its own leftmost x, z or 0.
            const size_t width = bits.size();
            const char widening = digits.empty() || digits.front() == '1' ? '0' : digits.front();
            for (size_t bit = 0; bit < width; ++bit) {
                // Digits are matched from the right. For 4 bits, "10" becomes 0010: bit 0 has 3
                // places to its right, beyond the 2 digits, and takes the widening 0, while bit 2
                // has 1 and takes the '1'. "x1" becomes xxx1. Of a longer value, the rightmost
                // digits count.
                const size_t fromRight = width - 1 - bit;
                const char digit =
                    fromRight < digits.size() ? digits[digits.size() - 1 - fromRight] : widening;
                Set(bits[bit], *LevelOfDigit(digit), line);
            }
        }
    }

    // Records a change at the present time. A value that repeats the level, as $dumpall often
    // does, adds nothing and does not count towards the limit.
    void Set(uint32_t channel, Level level, qsizetype line) {
        if (levels_[channel] == level) return;
        if (capture_.changes.size() >= CaptureBounds::kMaxChanges)
            Fail(line, QStringLiteral("more than %1 changes").arg(CaptureBounds::kMaxChanges));
        levels_[channel] = level;
        capture_.changes.push_back({time_, channel, level});
    }

    // A name used once stays bare. Two channels "clk", in top and in its scope cpu, become
    // "top.clk" and "top.cpu.clk".
    void QualifyRepeatedNames() {
        QHash<QString, int> uses;
        // Counted in full before a name is altered, so that the first of two equal names is
        // qualified as well as the second.
        for (const QString& name : capture_.channels) ++uses[name];
        for (qsizetype channel = 0; channel < capture_.channels.size(); ++channel) {
            if (uses[capture_.channels[channel]] < 2) continue;
            capture_.channels[channel].prepend(scopePaths_[scopeOf_[size_t(channel)]]);
        }
    }

    Tokens tokens_;
    Capture capture_;
    // The scopes around the declarations, each followed by a dot, and
    // where each of them starts in it.
    std::string scopePath_;
    std::vector<size_t> scopeStarts_;
    // The scopes of each variable with channels, and the variable of each
    // channel.
    std::vector<QString> scopePaths_;
    std::vector<uint32_t> scopeOf_;
    qsizetype variables_ = 0;
    // By code, the variables declared with it; those without levels have no bits.
    std::unordered_map<std::string, std::vector<Bits>> ids_;
    // The present level of each channel, by its number.
    std::vector<Level> levels_;
    // The last time read, 0 before the first. It stamps the changes and in the end becomes the
    // capture's end, so a closing time with no changes after it still counts.
    int64_t time_ = 0;
    std::optional<double> rate_;
};

}  // namespace

CaptureRead ReadVcd(const QByteArray& text) {
    return VcdParser(text).Read();
}
