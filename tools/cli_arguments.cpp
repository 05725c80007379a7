#include "cli_arguments.h"

#include <charconv>

namespace legewort::cli {

const char* const kUsage =
    "Aufruf: legewort-cli [--data ORDNER] BEFEHL\n"
    "\n"
    "  check WORT...     prüft 1 bis 5 Wörter (je 1 bis 9 Buchstaben)\n"
    "  add WORT          nimmt ein Wort in die Liste auf\n"
    "  remove WORT       entfernt ein Wort aus der Liste\n"
    "  import DATEI      liest eine Wortliste ein (ein Wort je Zeile, UTF-8 oder Windows-1252)\n"
    "      --replace               ersetzt die Liste, statt zu ergänzen\n"
    "      --min-letters N         übergeht Wörter mit weniger als N Buchstaben\n"
    "      --max-letters N         übergeht Wörter mit mehr als N Buchstaben\n"
    "      --drop-abbreviations    übergeht Abkürzungen in Großbuchstaben\n"
    "  verify            prüft die Buchstabendateien auf Fehler\n"
    "\n"
    "--data ORDNER: der Datenordner; sonst der Ordner Data neben dem Programm.\n"
    "Rückgabewert: 0 in Ordnung, 1 nicht erlaubt oder nicht gefunden oder fehlerhaft,\n"
    "2 falscher Aufruf oder abgelehntes Wort, 3 Datei- oder Ordnerfehler.\n";

namespace {

std::optional<std::size_t> number(const std::string& text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

ParsedArguments parseArguments(const std::vector<std::string>& args) {
    CliArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            parsed.command = "help";
            return {parsed, {}};
        }
        if (arg == "--data") {
            const auto folder = value();
            if (!folder) {
                return {std::nullopt, "--data braucht einen Ordner"};
            }
            parsed.dataDir = *folder;
        } else if (arg == "--replace") {
            parsed.replace = true;
        } else if (arg == "--drop-abbreviations") {
            parsed.dropAbbreviations = true;
        } else if (arg == "--min-letters" || arg == "--max-letters") {
            const auto text = value();
            const auto count = text ? number(*text) : std::nullopt;
            if (!count) {
                return {std::nullopt, arg + " braucht eine Zahl"};
            }
            (arg == "--min-letters" ? parsed.minLetters : parsed.maxLetters) = *count;
        } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            return {std::nullopt, "unbekannte Option " + arg};
        } else if (parsed.command.empty()) {
            parsed.command = arg;
        } else {
            parsed.operands.push_back(arg);
        }
    }
    if (parsed.command.empty()) {
        return {std::nullopt, "kein Befehl angegeben"};
    }
    return {parsed, {}};
}

}  // namespace legewort::cli
