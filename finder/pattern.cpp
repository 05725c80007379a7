/*
 * Parses a typed word pattern into tokens and tests letter sequences against it. parse composes
 * the UTF-8 text, then reads it one character at a time, turning ?, *, [...] and plain letters
 * into tokens, folding runs of stars into one, and refusing with a German message on a bad
 * character, an unclosed or empty bracket, too many tokens or no tokens at all. matches builds a
 * table of tokens times (word length + 1) cells and hands it to matchFrom, which decides each
 * (token, position) pair at most once.
 */
#include "finder/pattern.h"

#include "wordlist/word_rule.h"

#include "wordlist/cp1252.h"
#include "wordlist/utf8.h"

namespace legewort::finder {

namespace {

// Checked after each token is added, so 40 tokens pass and the 41st is refused; stars folded into
// the one before them do not count.
constexpr std::size_t kMaxTokens = 40;

// Accepts a character only when it converts to exactly one CP1252 byte, then reads that byte in
// either case; characters with no such byte, or with several, give no letter.
std::optional<Letter> letterOf(std::string_view character) {
    const auto byte = utf8ToCp1252(character);
    if (!byte || byte->size() != 1) {
        return std::nullopt;
    }
    return letterOfCp1252AnyCase((*byte)[0]);
}

// Whether tokens [token, end) fit word [at, end). Each pair is decided once (known: 0 unknown, 1
// no, 2 yes), so a pattern of many stars costs tokens times letters, not every way the stars can
// split the word.
bool matchFrom(const std::vector<Pattern::Token>& tokens, std::size_t token,
               const std::vector<Letter>& word, std::size_t at, std::vector<std::uint8_t>& known) {
    if (token == tokens.size()) {
        return at == word.size();
    }
    // One row per token and word.size() + 1 columns, since at may stand just past the last letter:
    // 3 tokens and a 4-letter word give 15 cells.
    std::uint8_t& answer = known[token * (word.size() + 1) + at];
    if (answer == 0) {
        const Pattern::Token& t = tokens[token];
        bool fits = false;
        if (t.kind == Pattern::Token::Kind::Any) {
            // A star either matches nothing and moves to the next token, or takes one letter and
            // stays on the same token; on "AB" a lone star is tried at positions 0, 1 and 2.
            fits = matchFrom(tokens, token + 1, word, at, known) ||
                   (at < word.size() && matchFrom(tokens, token, word, at + 1, known));
        } else {
            // Fixed and One tokens are both tested by membership in the letter set; a Fixed token
            // simply holds a single bit.
            fits = at < word.size() && (t.letters & letterBit(word[at])) != 0 &&
                   matchFrom(tokens, token + 1, word, at + 1, known);
        }
        answer = fits ? 2 : 1;
    }
    return answer == 2;
}

}  // namespace

Pattern::Parsed Pattern::parse(std::string_view typed) {
    Pattern pattern;
    // Composed as every typed word is, so A and a combining diaeresis are the letter Ä.
    const std::string utf8 = composeUtf8(typed);
    std::string_view rest = utf8;
    const auto refuse = [&](const std::string& why) {
        return Parsed{std::nullopt, "Muster „" + printableUtf8(utf8) + "“: " + why};
    };
    while (!rest.empty()) {
        const std::string_view character = utf8Prefix(rest, 1);
        // When no character can be read, one byte is dropped so the loop still moves forward.
        rest.remove_prefix(character.empty() ? 1 : character.size());
        Token token;
        if (character == "?") {
            token = {Token::Kind::One, kAllLetters};
        } else if (character == "*") {
            if (!pattern.tokens_.empty() && pattern.tokens_.back().kind == Token::Kind::Any) {
                continue;  // "**" is "*"
            }
            token = {Token::Kind::Any, kAllLetters};
        } else if (character == "[") {
            // Starts with no letters; each listed letter is ORed in, so a repeated letter changes
            // nothing.
            token = {Token::Kind::One, 0};
            for (;;) {
                if (rest.empty()) {
                    return refuse("„[“ ohne „]“");
                }
                const std::string_view inner = utf8Prefix(rest, 1);
                rest.remove_prefix(inner.empty() ? 1 : inner.size());
                if (inner == "]") {
                    break;
                }
                const auto letter = letterOf(inner);
                if (!letter) {
                    return refuse("„" + printableUtf8(inner) +
                                  "“ in [...] ist kein Buchstabe (A–Z, Ä, Ö, Ü)");
                }
                token.letters |= letterBit(*letter);
            }
            if (token.letters == 0) {
                return refuse("„[]“ nennt keinen Buchstaben");
            }
        } else if (const auto letter = letterOf(character)) {
            token = {Token::Kind::Fixed, letterBit(*letter)};
        } else {
            return refuse("„" + printableUtf8(character) +
                          "“ ist weder ein Buchstabe (A–Z, Ä, Ö, Ü) noch ?, * oder [...]");
        }
        pattern.tokens_.push_back(token);
        if (pattern.tokens_.size() > kMaxTokens) {
            return refuse("zu lang");
        }
    }
    // Catches empty input; "**" is not empty here, since it leaves a single star token.
    if (pattern.tokens_.empty()) {
        return refuse("leer");
    }
    return {pattern, {}};
}

bool Pattern::matches(const std::vector<Letter>& word) const {
    // A fresh table on each call keeps matches const and lets it be used with any word length.
    std::vector<std::uint8_t> known(tokens_.size() * (word.size() + 1), 0);
    return matchFrom(tokens_, 0, word, 0, known);
}

}  // namespace legewort::finder
