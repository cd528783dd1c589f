/*
 * Builds the table's side features and connects them to the hand by registering them as listeners,
 * in a fixed order. The destructor takes the same set off again, provided the table still exists.
 */
#include "table/table_extras.h"

#include "table/table_manager.h"

// The recorder and the history panel both work on *store_, so store_ must stay declared before
// them.
TableExtras::TableExtras(Seams seams, TablePictures pictures, QObject *parent)
    : QObject(parent)
    , historyBtn(seams.table.tableRoot->make<Button>("HandHistoryBtn"))
    , table_(&seams.table)
    , store_(std::make_unique<HandHistoryStore>(seams.historyPath))
    , preActions_(new PreActionPanel(seams.table))
    , handStrength_(new HandStrength(seams.table))
    , recorder_(
          new HandRecorder({ seams.table, seams.profile, seams.startingValues, seams.clock, *store_ }, this))
    , historyPanel_(new HandHistoryPanel(seams.table.tableRoot, *store_, std::move(pictures), seams.chips))
    , turnAlert_(seams.table, seams.audio, seams.prefs, seams.attention)
    , odds_(new AllInOdds(seams.table, seams.loop, this))
    , talk_(new TableTalk(
          { seams.table, seams.sender, seams.profile, seams.startingValues, seams.prefs, seams.loop }))
{
    captioned(historyBtn, QStringLiteral("Hand History"));
    historyBtn->onPress([this] { historyPanel_->Open(); });
    // The list is refreshed only while it is in view; a hand recorded during a replay leaves the
    // panel alone.
    connect(recorder_, &HandRecorder::recorded, this, [this] {
        if (historyPanel_->shown() && !historyPanel_->ReplayView->shown())
            historyPanel_->Refresh();
    });
    // The pre-actions answer a turn before the alert looks whether the player must act.
    for (TableListener *listener : std::initializer_list<TableListener *> {
             preActions_, handStrength_, recorder_, &turnAlert_, odds_, talk_ })
        table_->addListener(listener);
}

TableExtras::~TableExtras()
{
    // A table already destroyed has no listener list left to clean. Otherwise this must happen
    // here, while the members, turnAlert_ among them, are still alive.
    if (!table_)
        return;
    for (TableListener *listener : std::initializer_list<TableListener *> {
             preActions_, handStrength_, recorder_, &turnAlert_, odds_, talk_ })
        table_->removeListener(listener);
}
