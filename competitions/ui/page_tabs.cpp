/*
 * Shows the chosen tab among push buttons and brings up its page in a stacked widget. Every call
 * restyles all the tabs, but it switches the page and fades it in only when the stack is not
 * already showing that page.
 */
#include "competitions/ui/page_tabs.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace korvell::ui {

void SelectTabbedPage(const std::vector<QPushButton*>& tabs, QStackedWidget* pages, int page,
                      int fadeMs) {
    for (std::size_t n = 0; n < tabs.size(); ++n) {
        QPushButton* tab = tabs[n];
        const bool chosen = int(n) == page;
        tab->setChecked(chosen);
        QFont font = tab->font();
        font.setBold(chosen);
        font.setUnderline(chosen);
        tab->setFont(font);
    }
    // Choosing the page already shown only restyles the tabs, so the page does not fade in again.
    if (pages->currentIndex() == page) return;
    pages->setCurrentIndex(page);
    // The chosen page fades in.
    QWidget* shown = pages->currentWidget();
    auto* effect = new QGraphicsOpacityEffect(shown);
    shown->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", shown);
    fade->setDuration(fadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // Removing the effect at the end stops the page from being drawn through an opacity effect.
    // DeleteWhenStopped then frees the animation.
    QObject::connect(fade, &QPropertyAnimation::finished, shown,
                     [shown] { shown->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace korvell::ui
