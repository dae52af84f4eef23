#pragma once
// What the ring announcer reads at the end of a bout; filled by CCommentary::AnnounceResults,
// read by the announcer screen and by the title change of the career update.

#include <string>

namespace korvell {

struct ResultAnnouncement {
    std::string Opening;
    std::string ScorecardsIntro;
    std::string EndingText;
    std::string JudgeLine1;
    std::string JudgeLine2;
    std::string JudgeLine3;
    std::string Verdict;
    std::string Closing;
    bool TitleRetained = false;
    bool NewChampion = false;
};

}  // namespace korvell
