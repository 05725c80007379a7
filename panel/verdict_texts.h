#pragma once

// The verdicts are shared with legewort-cli, which may not include the panel.
#include "wordlist/verdict_texts.h"
