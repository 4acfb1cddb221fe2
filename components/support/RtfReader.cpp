/*
 * Turns RTF bytes into formatted text in a QTextDocument, replacing what the document held. Both
 * loadRtf overloads lead to RtfParser::run, a single forward pass that sends braces to the group
 * stack, backslashes to the control reader and text bytes to putChar. Control words change the
 * current GroupState or produce characters, and the current destination decides whether a
 * character becomes text, part of a font name or the end of a colour entry. Text is collected
 * while its format stays the same and inserted through one cursor. Font and colour numbers are
 * resolved at that insertion, so the tables must come before the text that uses them.
 */
#include "components/support/RtfReader.h"

#include <QColor>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Groups deeper than this are still read, but their state is not saved: formatting changed inside
// them lasts until the innermost saved group closes.
constexpr std::size_t kMaxSavedGroups = 256;
// RTF control words are at most 32 letters; longer runs of letters are read and ignored.
constexpr int kMaxWordLength = 32;
// Once a table is full its earlier entries stay as they are: new font numbers and further colours
// are dropped.
constexpr int kMaxFonts = 1024;
constexpr int kMaxColours = 1024;
constexpr qsizetype kMaxFontNameLength = 128;
constexpr int kMaxUnicodeSkip = 255;
// \fs counts half-points: 12 pt unless told otherwise, kept within 1..1638 pt.
constexpr int kDefaultHalfPoints = 24;
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;

// Code page 1252 differs from Latin-1 only in 0x80..0x9F. Unassigned positions map to 0 (dropped).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Outside 0x80..0x9F a byte equals its code point, so 0xE9 gives U+00E9. The 0 of an unassigned
// position is discarded later by isDroppedChar.
char16_t fromCp1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kCp1252High[byte - 0x80];
    return byte;
}

bool isLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The -1 for anything but a hex digit is what stops the digit loop in readSymbol.
int hexValue(unsigned char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Characters a QTextCursor would turn into structure (block or frame breaks, objects) or that
// show as nothing useful; the reader never puts them in the text.
bool isDroppedChar(char16_t u) {
    if (u == u'\t')
        return false;
    // U+2028 is deliberately absent from this list, because \line is put in the text as that
    // character. Surrogates pass too; putText pairs them.
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2029 || (u >= 0xFDD0 && u <= 0xFDEF) ||
           u == 0xFFFC || u == 0xFFFE || u == 0xFFFF;
}

// What a control word means to the reader. Several spellings can share one value, as \sect, \page
// and \row share Par, so the handlers do not see which one was written.
enum class Word {
    Unknown,
    SkipDestination,
    FontTable,
    ColourTable,
    DefaultFont,
    Plain,
    Pard,
    Par,
    Line,
    Tab,
    Character,
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Superscript,
    Subscript,
    NoSuperSub,
    Colour,
    Red,
    Green,
    Blue,
    UnicodeSkip,
    Unicode,
    Binary,
    AlignLeft,
    AlignRight,
    AlignCenter,
    AlignJustify,
};

struct WordInfo {
    Word word = Word::Unknown;
    char16_t character = 0; // for Word::Character
};

// The control words the reader knows; lookUp answers Word::Unknown for any other.
constexpr std::pair<std::string_view, WordInfo> kWords[] = {
    // Destinations that hold no visible text.
    {"info", {Word::SkipDestination}},
    {"stylesheet", {Word::SkipDestination}},
    {"pict", {Word::SkipDestination}},
    {"shppict", {Word::SkipDestination}},
    {"nonshppict", {Word::SkipDestination}},
    {"shp", {Word::SkipDestination}},
    {"object", {Word::SkipDestination}},
    {"objdata", {Word::SkipDestination}},
    {"header", {Word::SkipDestination}},
    {"headerl", {Word::SkipDestination}},
    {"headerr", {Word::SkipDestination}},
    {"headerf", {Word::SkipDestination}},
    {"footer", {Word::SkipDestination}},
    {"footerl", {Word::SkipDestination}},
    {"footerr", {Word::SkipDestination}},
    {"footerf", {Word::SkipDestination}},
    {"footnote", {Word::SkipDestination}},
    {"annotation", {Word::SkipDestination}},
    {"fldinst", {Word::SkipDestination}},
    {"listtable", {Word::SkipDestination}},
    {"listoverridetable", {Word::SkipDestination}},
    {"revtbl", {Word::SkipDestination}},
    {"rsidtbl", {Word::SkipDestination}},
    {"filetbl", {Word::SkipDestination}},
    {"generator", {Word::SkipDestination}},
    {"themedata", {Word::SkipDestination}},
    {"colorschememapping", {Word::SkipDestination}},
    {"latentstyles", {Word::SkipDestination}},
    {"datastore", {Word::SkipDestination}},
    {"pn", {Word::SkipDestination}},
    {"xe", {Word::SkipDestination}},
    {"tc", {Word::SkipDestination}},
    {"txe", {Word::SkipDestination}},
    {"rxe", {Word::SkipDestination}},
    {"bkmkstart", {Word::SkipDestination}},
    {"bkmkend", {Word::SkipDestination}},
    {"author", {Word::SkipDestination}},
    {"operator", {Word::SkipDestination}},
    {"title", {Word::SkipDestination}},
    {"subject", {Word::SkipDestination}},
    {"keywords", {Word::SkipDestination}},
    {"comment", {Word::SkipDestination}},
    {"doccomm", {Word::SkipDestination}},
    {"template", {Word::SkipDestination}},
    {"falt", {Word::SkipDestination}},
    {"private", {Word::SkipDestination}},
    {"fonttbl", {Word::FontTable}},
    {"colortbl", {Word::ColourTable}},
    {"deff", {Word::DefaultFont}},
    {"plain", {Word::Plain}},
    {"pard", {Word::Pard}},
    {"par", {Word::Par}},
    {"sect", {Word::Par}},
    {"page", {Word::Par}},
    {"row", {Word::Par}},
    {"line", {Word::Line}},
    {"tab", {Word::Tab}},
    {"cell", {Word::Tab}},
    {"emdash", {Word::Character, 0x2014}},
    {"endash", {Word::Character, 0x2013}},
    {"emspace", {Word::Character, 0x2003}},
    {"enspace", {Word::Character, 0x2002}},
    {"bullet", {Word::Character, 0x2022}},
    {"lquote", {Word::Character, 0x2018}},
    {"rquote", {Word::Character, 0x2019}},
    {"ldblquote", {Word::Character, 0x201C}},
    {"rdblquote", {Word::Character, 0x201D}},
    {"f", {Word::Font}},
    {"fs", {Word::FontSize}},
    {"b", {Word::Bold}},
    {"i", {Word::Italic}},
    {"ul", {Word::Underline}},
    {"uld", {Word::Underline}},
    {"uldb", {Word::Underline}},
    {"uldash", {Word::Underline}},
    {"ulw", {Word::Underline}},
    {"ulth", {Word::Underline}},
    {"ulwave", {Word::Underline}},
    {"ulnone", {Word::UnderlineNone}},
    {"strike", {Word::Strike}},
    {"super", {Word::Superscript}},
    {"sub", {Word::Subscript}},
    {"nosupersub", {Word::NoSuperSub}},
    {"cf", {Word::Colour}},
    {"red", {Word::Red}},
    {"green", {Word::Green}},
    {"blue", {Word::Blue}},
    {"uc", {Word::UnicodeSkip}},
    {"u", {Word::Unicode}},
    {"bin", {Word::Binary}},
    {"ql", {Word::AlignLeft}},
    {"qr", {Word::AlignRight}},
    {"qc", {Word::AlignCenter}},
    {"qj", {Word::AlignJustify}},

};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its keys are views of string literals. The match is case-sensitive, and an empty
// name gives the unknown entry.
const WordInfo& lookUp(std::string_view name) {
    static const std::unordered_map<std::string_view, WordInfo> table(std::begin(kWords), std::end(kWords));
    static const WordInfo unknown;
    const auto it = table.find(name);
    return it == table.end() ? unknown : it->second;
}

enum class Align : std::uint8_t { Left, Right, Center, Justify };

// Character formatting as the raw numbers of the control words. The defaulted comparison decides
// where one run of text ends and whether a cached format can be used again, so a new field takes
// part in both by itself, but charFormat must also be taught to apply it.
struct CharState {
    int font = -1;   // -1: the document's default font (\deff)
    int colour = -1; // -1: automatic (the view's text colour)
    int halfPoints = kDefaultHalfPoints;
    std::int8_t vertical = 0; // 1 superscript, -1 subscript
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const CharState&) const = default;
};

// What '{' saves and '}' brings back. Skipping and the current destination are not part of it: the
// parser ties them to a group depth instead, which also works for groups too deep to be saved.
struct GroupState {
    CharState chars;
    Align align = Align::Left;
    int unicodeSkip = 1;
};

enum class Destination { Text, FontTable, ColourTable };

// Reads one document in one pass; an instance is meant for a single run(). Two depths steer it:
// skipFrom_ is the group whose content is being dropped, destinationFrom_ the group that holds the
// table being read. Each stays in force until the depth falls below it.
class RtfParser {
  public:
    // The parser keeps bare pointers into rtf, so the array must outlive it and stay unchanged.
    // The cursor starts at the beginning of the document.
    RtfParser(QTextDocument& doc, const QByteArray& rtf)
        : cursor_(&doc), pos_(rtf.constData()), end_(rtf.constData() + rtf.size()) {}

    void run() {
        cursor_.beginEditBlock();
        while (pos_ < end_) {
            const auto c = static_cast<unsigned char>(*pos_++);
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                readControl();
                break;
            case '\r':
            case '\n':
                break;
            default:
                if (consumedBySkipping())
                    break;
                putChar(fromCp1252(c));
            }
        }
        // Text after the last \par is still pending here and would be lost without this. Groups
        // left open at the end of the input need no closing for it.
        finishParagraph();
        cursor_.endEditBlock();
    }

  private:
    // Number of open groups, saved or not; 0 means outside any group.
    std::int64_t depth() const { return static_cast<std::int64_t>(saved_.size()) + unsavedDepth_; }

    void openGroup() {
        pendingSkip_ = 0;
        if (saved_.size() < kMaxSavedGroups)
            saved_.push_back(state_);
        else
            ++unsavedDepth_;
    }

    void closeGroup() {
        pendingSkip_ = 0;
        if (depth() == 0)
            return; // an unmatched '}' is ignored
        // Takes a last font whose ';' is missing. It must happen while the destination is still
        // the font table. The skip test keeps the end of a skipped inner group from cutting the
        // name around it in two.
        if (skipFrom_ == 0 && destination_ == Destination::FontTable)
            commitFontName();
        // Likewise a last colour without ';'. After a proper ';' colourStarted_ is false, so no
        // extra entry is added.
        if (skipFrom_ == 0 && destination_ == Destination::ColourTable && colourStarted_)
            commitColour();
        // Unsaved groups are the innermost ones, so they close first, and they have no state to
        // restore.
        if (unsavedDepth_ > 0) {
            --unsavedDepth_;
        } else {
            state_ = saved_.back();
            saved_.pop_back();
        }
        // The depth is now that of the enclosing group. If \fonttbl stood at depth 2, closing a
        // font's own group goes from 3 to 2 and the table goes on; closing the table's group gives
        // 1, and 2 > 1 ends it.
        if (skipFrom_ > depth())
            skipFrom_ = 0;
        if (destinationFrom_ > depth()) {
            destination_ = Destination::Text;
            destinationFrom_ = 0;
        }
    }

    // Skipped destinations swallow everything; after \uN the next characters are the fallback
    // for readers without Unicode and are dropped too.
    bool consumedBySkipping() {
        // While a group is skipped the fallback count is left alone, as nothing in there is
        // content.
        if (skipFrom_ != 0)
            return true;
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return true;
        }
        return false;
    }

    void skipCurrentGroup() {
        // A nested request keeps the outer depth, or skipping would end too early. At depth 0
        // there is no group whose end could stop the skipping, so the request has no effect.
        if (skipFrom_ == 0 && depth() > 0)
            skipFrom_ = depth();
    }

    // Reads what follows a backslash: one symbol, or a word of letters with an optional signed
    // number and one optional space. A backslash at the very end of the input is ignored.
    void readControl() {
        if (pos_ == end_)
            return;
        const auto first = static_cast<unsigned char>(*pos_);
        if (!isLetter(first)) {
            ++pos_;
            readSymbol(first);
            return;
        }
        const char* nameStart = pos_;
        while (pos_ < end_ && isLetter(static_cast<unsigned char>(*pos_)))
            ++pos_;
        const auto nameLength = pos_ - nameStart;

        std::optional<int> param;
        bool negative = false;
        // A '-' belongs to the number only if a digit follows; otherwise it stays in the input and
        // is read as text.
        if (pos_ + 1 < end_ && *pos_ == '-' && isDigit(static_cast<unsigned char>(pos_[1]))) {
            negative = true;
            ++pos_;
        }
        if (pos_ < end_ && isDigit(static_cast<unsigned char>(*pos_))) {
            // Digits past what fits an int saturate; all of them are consumed.
            std::int64_t value = 0;
            while (pos_ < end_ && isDigit(static_cast<unsigned char>(*pos_))) {
                // Once value exceeds INT_MAX it stops growing, so the 64-bit sum cannot overflow
                // however many digits follow.
                if (value <= INT_MAX)
                    value = value * 10 + (*pos_ - '0');
                ++pos_;
            }
            // Clamping before the sign is applied keeps the result within -INT_MAX..INT_MAX, so
            // the negation is in range for an int.
            value = std::min<std::int64_t>(value, INT_MAX);
            param = static_cast<int>(negative ? -value : value);
        }
        if (pos_ < end_ && *pos_ == ' ')
            ++pos_; // the delimiting space belongs to the control word

        const WordInfo& info = nameLength <= kMaxWordLength
                                   ? lookUp(std::string_view(nameStart, static_cast<std::size_t>(nameLength)))
                                   : lookUp({});
        // The word is fully consumed by now, so even an unknown one leaves none of its letters or
        // digits behind as text.
        handleWord(info, param);
    }

    void readSymbol(unsigned char symbol) {
        if (symbol == '\'') {
            int value = 0;
            int digits = 0;
            // Stops at the first character that is not a hex digit and leaves it in the input,
            // where it is read as usual.
            while (digits < 2 && pos_ < end_) {
                const int h = hexValue(static_cast<unsigned char>(*pos_));
                if (h < 0)
                    break;
                value = value * 16 + h;
                ++digits;
                ++pos_;
            }
            // The skip test comes after the digits are consumed, so a whole \'xx counts as one
            // fallback character. An incomplete escape shows nothing but still uses up a count.
            if (consumedBySkipping() || digits < 2)
                return;
            putChar(fromCp1252(static_cast<unsigned char>(value)));
            return;
        }
        if (symbol == '*') {
            // {\* ...}: an optional destination this reader does not know.
            if (!consumedBySkipping())
                skipCurrentGroup();
            return;
        }
        // An escaped symbol counts as a single fallback character, whatever it would have
        // produced.
        if (consumedBySkipping())
            return;
        switch (symbol) {
        case '\\':
        case '{':
        case '}':
            putChar(symbol);
            break;
        case '~':
            putChar(0x00A0); // non-breaking space
            break;
        case '-':
            putChar(0x00AD); // optional hyphen
            break;
        case '_':
            putChar(0x2011); // non-breaking hyphen
            break;
        case '\r':
        case '\n':
            endParagraph(); // a backslash before a line end is a \par
            break;
        default:
            break; // other control symbols (\: \| ...) have no visible effect here
        }
    }

    // Handles words in order of reach: \bin in any state, then the skip test, then words that work
    // in every destination, and last those whose meaning depends on the current one.
    void handleWord(const WordInfo& info, std::optional<int> param) {
        if (info.word == Word::Binary) {
            // \binN: N bytes of binary data follow, whatever state the reader is in.
            const auto count = std::clamp<std::int64_t>(param.value_or(0), 0, end_ - pos_);
            // Jumping over the bytes even inside a skipped picture matters: a brace value among
            // them would otherwise upset the group depth. The count is limited to what is left of
            // the input, and a negative one becomes 0.
            pos_ += count;
            // The word and its data together use up one fallback character; the result does not
            // matter here.
            consumedBySkipping();
            return;
        }
        // A control word standing among the fallback characters is dropped as one of them, and its
        // effect with it.
        if (consumedBySkipping())
            return;
        switch (info.word) {
        case Word::SkipDestination:
            skipCurrentGroup();
            return;
        case Word::FontTable:
        case Word::ColourTable:
            enterTable(info.word == Word::FontTable ? Destination::FontTable : Destination::ColourTable);
            return;
        case Word::DefaultFont:
            defaultFont_ = param.value_or(0);
            // Text without a \f of its own resolves to this font, so a cached format may now be
            // out of date.
            tablesChanged();
            return;
        case Word::Unicode:
            if (param) {
                const int code = *param < 0 ? *param + 0x10000 : *param;
                if (code >= 0 && code <= 0xFFFF)
                    putChar(static_cast<char16_t>(code));
                // Set even when the code was out of range and showed nothing, because the fallback
                // characters follow all the same.
                pendingSkip_ = state_.unicodeSkip;
            }
            return;
        case Word::UnicodeSkip:
            state_.unicodeSkip = std::clamp(param.value_or(1), 0, kMaxUnicodeSkip);
            return;
        default:
            break;
        }
        switch (destination_) {
        case Destination::FontTable:
            handleFontTableWord(info, param);
            break;
        case Destination::ColourTable:
            handleColourTableWord(info, param);
            break;
        case Destination::Text:
            handleTextWord(info, param);
            break;
        }
    }

    void enterTable(Destination table) {
        if (destination_ != Destination::Text || depth() == 0) {
            skipCurrentGroup(); // a table inside a table, or outside any group: not ours to read
            return;
        }
        // From here putChar and the table handlers take the content, until closeGroup leaves depth
        // destinationFrom_. Leftovers of an earlier table are cleared so they cannot join the
        // first entry of this one.
        destination_ = table;
        destinationFrom_ = depth();
        fontName_.clear();
        fontNumber_.reset();
        colourStarted_ = false;
    }

    void handleFontTableWord(const WordInfo& info, std::optional<int> param) {
        if (info.word == Word::Font) {
            // A new \f also ends the entry before it, in case its ';' was missing. After a normal
            // ';' there is nothing left to store.
            commitFontName();
            fontNumber_ = param.value_or(0);
        } else if (info.word == Word::Character) {
            putChar(info.character);
        }
    }

    void handleColourTableWord(const WordInfo& info, std::optional<int> param) {
        const int value = std::clamp(param.value_or(0), 0, 255);
        switch (info.word) {
        case Word::Red:
            colour_.setRed(value);
            break;
        case Word::Green:
            colour_.setGreen(value);
            break;
        case Word::Blue:
            colour_.setBlue(value);
            break;
        default:
            return;
        }
        // Reached for the three components only. It tells a real black, \red0\green0\blue0, from
        // an empty entry that means automatic.
        colourStarted_ = true;
    }

    // A toggle word without a number switches on, as does any number but 0: \b and \b1 are on, \b0
    // is off.
    static bool isOn(std::optional<int> param) { return !param || *param != 0; }

    // Formatting words only alter state_, which the end of the group undoes. Text collected
    // earlier is unaffected, since pendingFormat_ holds its own copy.
    void handleTextWord(const WordInfo& info, std::optional<int> param) {
        CharState& chars = state_.chars;
        switch (info.word) {
        case Word::Plain:
            // Resets the character formatting only; alignment is left to \pard, which in turn
            // leaves the characters alone.
            chars = CharState{};
            break;
        case Word::Pard:
            state_.align = Align::Left;
            break;
        case Word::Par:
            endParagraph();
            break;
        case Word::Line:
            putChar(0x2028);
            break;
        case Word::Tab:
            putChar(u'\t');
            break;
        case Word::Character:
            putChar(info.character);
            break;
        case Word::Font:
            chars.font = param.value_or(0);
            break;
        case Word::FontSize:
            chars.halfPoints = std::clamp(param.value_or(kDefaultHalfPoints), kMinHalfPoints, kMaxHalfPoints);
            break;
        case Word::Bold:
            chars.bold = isOn(param);
            break;
        case Word::Italic:
            chars.italic = isOn(param);
            break;
        case Word::Underline:
            chars.underline = isOn(param);
            break;
        case Word::UnderlineNone:
            chars.underline = false;
            break;
        case Word::Strike:
            chars.strike = isOn(param);
            break;
        case Word::Superscript:
            chars.vertical = 1;
            break;
        case Word::Subscript:
            chars.vertical = -1;
            break;
        case Word::NoSuperSub:
            chars.vertical = 0;
            break;
        case Word::Colour:
            // Stored unchecked: charFormat ignores an index that the colour table does not have.
            chars.colour = param.value_or(0);
            break;
        case Word::AlignLeft:
            state_.align = Align::Left;
            break;
        case Word::AlignRight:
            state_.align = Align::Right;
            break;
        case Word::AlignCenter:
            state_.align = Align::Center;
            break;
        case Word::AlignJustify:
            state_.align = Align::Justify;
            break;
        default:
            break; // unknown or irrelevant control word
        }
    }

    // One decoded character of content, routed to wherever the current destination puts it.
    void putChar(char16_t u) {
        switch (destination_) {
        case Destination::Text:
            putText(u);
            break;
        case Destination::FontTable:
            if (u == u';')
                commitFontName();
            else if (!isDroppedChar(u) && fontName_.size() < kMaxFontNameLength)
                fontName_.append(QChar(u));
            break;
        case Destination::ColourTable:
            if (u == u';')
                commitColour();
            break;
        }
    }

    void putText(char16_t u) {
        if (QChar::isHighSurrogate(u)) {
            highSurrogate_ = u;
            return;
        }
        const char16_t high = highSurrogate_;
        // Cleared for whatever follows, so a first half not directly followed by its second
        // disappears without harming the next character.
        highSurrogate_ = 0;
        if (QChar::isLowSurrogate(u) && high == 0)
            return; // a lone half of a pair shows as nothing
        if (isDroppedChar(u))
            return;
        // A run takes its format from its first character. Flushing only when the format really
        // differs means that words such as \b\b0 with no text between them do not split the run.
        if (pendingText_.isEmpty())
            pendingFormat_ = state_.chars;
        else if (!(pendingFormat_ == state_.chars))
            flushText();
        // Both halves are appended together, so a flush cannot fall between them.
        if (QChar::isLowSurrogate(u))
            pendingText_.append(QChar(high));
        pendingText_.append(QChar(u));
    }

    void flushText() {
        if (!pendingText_.isEmpty()) {
            cursor_.insertText(pendingText_, charFormat(pendingFormat_));
            pendingText_.clear();
        }
        // The character that caused the flush is appended next and must start its run with the new
        // format.
        pendingFormat_ = state_.chars;
    }

    // Gives the current paragraph the properties in force at its end; the paragraph mark's
    // character format sets the height of an empty paragraph.
    void finishParagraph() {
        flushText();
        highSurrogate_ = 0;
        // Alignment may change after the block was made, as in \par\qc Title\par, so it is
        // compared again at the end. For the first block blockAlign_ is empty, which differs from
        // any value, so the format is set.
        if (blockAlign_ != state_.align)
            cursor_.setBlockFormat(blockFormat());
        if (blockChars_ != state_.chars)
            cursor_.setBlockCharFormat(charFormat(state_.chars));
    }

    void endParagraph() {
        finishParagraph();
        // The new block starts with the properties now in force, and the copies below record that,
        // so finishParagraph touches it again only if they change.
        cursor_.insertBlock(blockFormat(), charFormat(state_.chars));
        blockAlign_ = state_.align;
        blockChars_ = state_.chars;
    }

    QTextBlockFormat blockFormat() const {
        QTextBlockFormat format;
        switch (state_.align) {
        case Align::Left:
            format.setAlignment(Qt::AlignLeft);
            break;
        case Align::Right:
            format.setAlignment(Qt::AlignRight);
            break;
        case Align::Center:
            format.setAlignment(Qt::AlignHCenter);
            break;
        case Align::Justify:
            format.setAlignment(Qt::AlignJustify);
            break;
        }
        return format;
    }

    // Builds the Qt format for a state, remembering just the last one, which serves a paragraph
    // mark that follows text of the same format. Changes to the font table, colour table or
    // default font must go through tablesChanged, or a stale format would be returned.
    QTextCharFormat charFormat(const CharState& chars) {
        if (formatCacheValid_ && cachedState_ == chars)
            return cachedFormat_;
        QTextCharFormat format;
        // A negative number stands for the default font. If the table has no such number, no
        // family is set.
        const auto family = fonts_.constFind(chars.font < 0 ? defaultFont_ : chars.font);
        if (family != fonts_.constEnd())
            format.setFontFamilies({*family});
        // Halves are kept: \fs21 gives 10.5 points.
        format.setFontPointSize(chars.halfPoints / 2.0);
        format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(chars.italic);
        format.setFontUnderline(chars.underline);
        format.setFontStrikeOut(chars.strike);
        if (chars.vertical > 0)
            format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (chars.vertical < 0)
            format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        // In \colortbl;\red255; entry 0 is an invalid QColor and entry 1 is red. So \cf0, like an
        // index beyond the table, sets no foreground and the view's own colour shows.
        if (chars.colour >= 0 && chars.colour < static_cast<int>(colours_.size()) &&
            colours_[static_cast<std::size_t>(chars.colour)].isValid())
            format.setForeground(colours_[static_cast<std::size_t>(chars.colour)]);
        cachedState_ = chars;
        cachedFormat_ = format;
        formatCacheValid_ = true;
        return format;
    }

    // Formats built so far may name other fonts or colours now.
    void tablesChanged() {
        formatCacheValid_ = false;
        // An empty value differs from any state, so finishParagraph sets the block's character
        // format again with the new tables.
        blockChars_.reset();
    }

    void commitFontName() {
        const QString name = fontName_.trimmed();
        fontName_.clear();
        // An empty name keeps fontNumber_, so a nested group that closes before the name begins
        // does not lose the number. A name read without any number is discarded.
        if (!fontNumber_ || name.isEmpty())
            return;
        // A full table still accepts a new name for a number it already holds.
        if (fonts_.size() < kMaxFonts || fonts_.contains(*fontNumber_)) {
            fonts_.insert(*fontNumber_, name);
            tablesChanged();
        }
        fontNumber_.reset();
    }

    // An entry with no colour components (";" alone) stands for the automatic colour.
    void commitColour() {
        if (colours_.size() < static_cast<std::size_t>(kMaxColours))
            colours_.push_back(colourStarted_ ? colour_ : QColor());
        // Each entry starts from black, so components it does not name are 0: \red255 alone gives
        // 255, 0, 0.
        colour_ = QColor(0, 0, 0);
        colourStarted_ = false;
        tablesChanged();
    }

    QTextCursor cursor_;
    const char* pos_;
    const char* end_;

    GroupState state_;
    std::vector<GroupState> saved_;
    std::int64_t unsavedDepth_ = 0; // open groups beyond kMaxSavedGroups
    std::int64_t skipFrom_ = 0;     // depth of the group being skipped, 0 when none
    int pendingSkip_ = 0;           // fallback characters still to drop after \uN
    char16_t highSurrogate_ = 0;

    // What the current block was given when it was made; unknown for the first block.
    std::optional<Align> blockAlign_;
    // Also emptied by tablesChanged, since equal states may then resolve to different fonts or
    // colours.
    std::optional<CharState> blockChars_;

    Destination destination_ = Destination::Text;
    // Depth of the group that holds the table being read, 0 while the destination is Text.
    std::int64_t destinationFrom_ = 0;

    int defaultFont_ = 0;
    QHash<int, QString> fonts_;
    std::optional<int> fontNumber_;
    QString fontName_;

    std::vector<QColor> colours_;
    QColor colour_{0, 0, 0};
    bool colourStarted_ = false;

    // Text not yet in the document, all of it in pendingFormat_.
    QString pendingText_;
    CharState pendingFormat_;
    CharState cachedState_;
    QTextCharFormat cachedFormat_;
    // Needed because cachedState_ starts out equal to a default state for which no format has been
    // built.
    bool formatCacheValid_ = false;
};

} // namespace

// Undo is off while loading, so the load itself cannot be undone, and the caller's setting is put
// back afterwards.
void loadRtf(QTextDocument& doc, const QByteArray& rtf) {
    const bool undoRedo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    RtfParser(doc, rtf).run();
    doc.setUndoRedoEnabled(undoRedo);
}

void loadRtf(QTextDocument& doc, const QString& rtf) {
    QByteArray bytes;
    bytes.reserve(rtf.size());
    for (const QChar ch : rtf) {
        if (ch.unicode() <= 0xFF) {
            bytes.append(static_cast<char>(ch.unicode()));
        } else {
            // A self-contained group, so the escape has no fallback character to skip.
            bytes.append("{\\uc0\\u");
            bytes.append(QByteArray::number(ch.unicode()));
            bytes.append('}');
        }
    }
    loadRtf(doc, bytes);
}
