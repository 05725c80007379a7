// legewort-cli: checks words and maintains the word list from the command line, on the same
// word list and settings code as the window.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "finder/word_index.h"
#include "tools/cli_arguments.h"
#include "tools/exit_code.h"
#include "tools/find_command.h"
#include "tools/list_commands.h"
#include "tools/selfplay_command.h"
#include "tools/word_commands.h"
#include "wordlist/text_file.h"

namespace fs = std::filesystem;
using namespace legewort;
using namespace legewort::cli;

namespace {

// The folder of the running program, where its Data folder lies.
fs::path programFolder(const char* argv0) {
    // Reads the /proc/self/exe link first. Where that link cannot be read, the folder comes from
    // argv[0] made absolute against the current folder, so a bare program name gives the current
    // folder.
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        return self.parent_path();
    }
    return fs::absolute(argv0, error).parent_path();
}

// Prints the message and the usage text to the error stream and returns kRefused, the exit code
// for every wrong call.
int wrongCall(const std::string& message) {
    std::cerr << "Fehler: " << message << "\n\n" << usage();
    return kRefused;
}

}  // namespace

int main(int argc, char* argv[]) {
    reportOversizeWritesAsErrors();
    const ParsedArguments parsed = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    // Output from the parser answers the call by itself: it goes to standard output and the
    // program ends with kOk before any command runs.
    if (!parsed.output.empty()) {
        std::cout << parsed.output;
        return kOk;
    }
    if (!parsed.arguments) {
        return wrongCall(parsed.error);
    }
    const CliArguments& args = *parsed.arguments;
    // A data folder given on the command line wins; otherwise the data is looked for beside the
    // running program.
    const DataLocation data = args.dataDir ? DataLocation::folder(*args.dataDir)
                                           : DataLocation::besideProgram(programFolder(argv[0]));
    const auto& operands = args.operands;
    // Commands are matched by their exact name, one after another. Each checks its operand count
    // before it runs, and a name that matches none reaches the unknown-command message at the end.
    if (args.command == "check") {
        return runCheck(operands, data, std::cout, std::cerr);
    }
    if (args.command == "add" || args.command == "remove") {
        if (operands.size() != 1) {
            return wrongCall(args.command + " braucht genau ein Wort");
        }
        return args.command == "add" ? runAdd(operands[0], data, std::cout, std::cerr)
                                     : runRemove(operands[0], data, std::cout, std::cerr);
    }
    if (args.command == "import") {
        if (operands.size() != 1) {
            return wrongCall("import braucht genau eine Datei");
        }
        // The braces fill ImportOptions in member order: replace, then the letter range from
        // minimum to maximum, then dropAbbreviations.
        const ImportOptions options{
            args.replace, {args.minLetters, args.maxLetters}, args.dropAbbreviations};
        return runImport(operands[0], options, data, std::cout, std::cerr);
    }
    if (args.command == "verify") {
        if (!operands.empty()) {
            return wrongCall("verify braucht keine weiteren Angaben");
        }
        return runVerify(data, args.repair, std::cout, std::cerr);
    }
    if (args.command == "find") {
        if (operands.size() > 1) {
            return wrongCall("find braucht höchstens ein Bänkchen");
        }
        FindRequest request;
        if (args.boardFile) {
            request.boardFile = *args.boardFile;
        }
        request.pattern = args.pattern;
        request.best = args.best;
        request.tsv = args.tsv;
        request.feed = args.feed;
        // Any sort value other than score leaves byScore off.
        request.byScore = args.sort == "score";
        if (!operands.empty()) {
            request.rack = operands[0];
        }
        request.cacheFolder = finder::defaultCacheFolder();
        return runFind(request, data, std::cout, std::cerr);
    }
    if (args.command == "selfplay") {
        SelfPlayRequest request;
        request.games = args.games;
        request.seed = args.seed;
        if (args.players) {
            // The split is at the first comma: equity,score gives two players, while a,b,c gives a
            // and, as the second name, b,c with its comma.
            const auto comma = args.players->find(',');
            if (comma == std::string::npos) {
                return wrongCall("--players braucht zwei Spieler, z. B. equity,score");
            }
            request.players = {args.players->substr(0, comma), args.players->substr(comma + 1)};
        }
        if (args.gcgFolder) {
            request.gcgFolder = *args.gcgFolder;
        }
        request.cacheFolder = finder::defaultCacheFolder();
        return runSelfPlay(request, data, std::cout, std::cerr);
    }
    if (args.command == "replay") {
        if (operands.size() != 1) {
            return wrongCall("replay braucht genau eine Datei");
        }
        return runReplay(operands[0], data, finder::defaultCacheFolder(), std::cout, std::cerr);
    }
    if (args.command == "analyse") {
        if (operands.size() != 1) {
            return wrongCall("analyse braucht genau eine Datei");
        }
        return runAnalyse(operands[0], args.tsv, data, finder::defaultCacheFolder(), std::cout,
                          std::cerr);
    }
    return wrongCall("unbekannter Befehl " + args.command);
}
