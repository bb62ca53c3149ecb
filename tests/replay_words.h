// replay_words.h -- the replay's parser on the words of a command line
#pragma once

#include <string>
#include <vector>

#include "replay/replay_options.h"

// The words after the program's name, as main hands them over.
inline bool ParseReplayWords(std::vector<std::string> words, ReplayOptions& options, std::string& error)
{
    words.insert(words.begin(), "vantor-replay");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    return ParseReplayOptions(static_cast<int>(words.size()), argv.data(), options, error);
}
