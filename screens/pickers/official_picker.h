#pragma once
// `FDropList1`: the picker for an announcer, cornerman, judge, referee or location. Two tabs
// (retired and active officials, or past and current venues) over one list; each tab remembers
// the entry last clicked on it. An entry too long for the list shows in full as a tooltip.

#include <array>
#include <functional>

#include "outside/collections.h"
#include "screens/pickers/picker_window.h"

class QListWidget;

namespace korvell::ui {

class FDropList1 : public PickerWindow {
    Q_OBJECT
  public:
    explicit FDropList1(QWidget* parent = nullptr);

    // Each opens at `place` on list tab `tab` (the record's Era) with the record `id` selected.
    // True when an entry was chosen: the stored record then replaces `record`; on a cancel, or
    // with no entry selected, `record` is left as it was.
    bool GetAnnouncer(CAnnouncer& record, const NAnnouncers& source, const DropPlace& place,
                      int tab, Long id);
    bool GetCutMan(CCornerman& record, const NCornermen& source, const DropPlace& place, int tab,
                   Long id);
    bool GetTrainer(CCornerman& record, const NCornermen& source, const DropPlace& place, int tab,
                    Long id);
    bool GetJudge(CJudge& record, const NJudges& source, const DropPlace& place, int tab, Long id);
    bool GetReferee(CReferee& record, const NReferees& source, const DropPlace& place, int tab,
                    Long id);
    bool GetLocation(CLocation& record, const NLocations& source, const DropPlace& place, int tab,
                     Long id);

    // The list behind the picker: the rows of one tab, and copying a stored record (by id) into
    // the caller's record; false when there is no such record.
    struct Source {
        std::function<std::vector<ListRow>(int tab)> fillList;
        std::function<bool(Long id)> copyInto;
    };
    // Fills the picker with `source` on `tab` and `id`, with the tab captions of officials or of
    // locations, and fits it to `width` (0: its own width), without showing it.
    void Prepare(Source source, bool locations, int tab, Long id, int width);
    // Selects tab i and refills the list, even when it is already selected.
    void SelectTab(int tab);
    int CurrentTab() const { return currentTab_; }

  private:
    bool Pick(Source source, bool locations, const DropPlace& place, int tab, Long id);
    void ClickEntry();
    void ShowEntryTip(const QPoint& at);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Source source_;
    std::array<PickerTab*, 2> optFilter_{};
    QListWidget* lstData_;
    int listRightMargin_ = 0;
    int currentTab_ = 0;
    int lastClicked_ = -1;
    std::array<int, 2> positions_{};
};

// The same pickers opened just below `anchor` and as wide as it, on the record's Era tab with the
// record's Id selected. True when a record was chosen (it then replaces `record`).
bool GetAnnouncer(QWidget* anchor, const NAnnouncers& source, CAnnouncer& record);
bool GetCutMan(QWidget* anchor, const NCornermen& source, CCornerman& record);
bool GetTrainer(QWidget* anchor, const NCornermen& source, CCornerman& record);
bool GetJudge(QWidget* anchor, const NJudges& source, CJudge& record);
bool GetReferee(QWidget* anchor, const NReferees& source, CReferee& record);
bool GetLocation(QWidget* anchor, const NLocations& source, CLocation& record);

}  // namespace korvell::ui
