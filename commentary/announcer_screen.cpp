/*
 * Writes one announcement line to both boxes of an announcer screen, the black shadow first and
 * then the coloured front, with the same indent and alignment.
 */
#include "commentary/announcer_screen.h"

#include "outside/text_services.h"

namespace korvell {

void WriteAnnouncement(AnnouncerScreen& screen, const std::string& Text, Long Colour,
                       bool ContinueParagraph, double IndentInches, bool Centred) {
    // Returning early leaves both boxes untouched, so no blank line appears.
    if (Text.empty()) return;
    // The indent is given in inches and rounded to whole twips.
    const int indent = RoundToLong(IndentInches * kTwipsPerInch);
    const TextAlignment alignment = Centred ? TextAlignment::Centred : TextAlignment::Left;
    AppendLine(screen.AnnouncementBox(kAnnouncementShadowBox), Text, kColourBlack,
               ContinueParagraph, indent, alignment);
    AppendLine(screen.AnnouncementBox(kAnnouncementFrontBox), Text, Colour, ContinueParagraph,
               indent, alignment);
}

}  // namespace korvell
