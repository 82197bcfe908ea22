#pragma once

#include <array>
#include <string_view>

class QAction;
class QComboBox;
class QDateEdit;
class QMenu;
class QSlider;
class QSpinBox;

// Every ribbon command by its name, in ribbon order.
#define SORVANTA_RIBBON_COMMANDS(X)                                                                          \
    X(NewAcc)                                                                                                \
    X(AccModify)                                                                                             \
    X(AccDel) X(AccCopy) X(SearchByDate) X(SearchDateBig) X(SearchDateSmall) X(SearchByItem)                 \
        X(SearchBySubItem) X(SearchByPlace) X(SearchByMoney) X(SearchMoneyBig) X(SearchMoneySmall) X(        \
            SearchByAcc) X(SearchRefresh) X(SortByDate) X(SortByItem) X(SortBySubItem) X(SortByPlace)        \
            X(SortByMoney) X(SortByAccMoney) X(StyleBold) X(StyleItaic) X(StyleUnderLine) X(StyleLeft) X(    \
                StyleCenter) X(StyleRight) X(StyleDownSize) X(StyleUPSize) X(SGtoDoc) X(SGtoXLS) X(SGtoHTML) \
                X(SGtoCSV) X(AddItem) X(ModiItem) X(DelItem) X(SubItemAdd) X(ModiSubItem) X(DelSubItem) X(   \
                    ItemSave) X(ItemReLoad) X(AccMoneyAdd) X(AccMoneyModi) X(AccMoneyDel) X(CardPlaceAdd)    \
                    X(CardPlaceModi) X(CardPlaceDel) X(Cardstyle1) X(Cardstyle2) X(Cardstyle3) X(Cardstyle4) \
                        X(Cardstyle5) X(StatDateStart) X(StatDateEnd) X(StatisticsByDate) X(                 \
                            StatisticsByYear) X(StatisticsByMonth) X(StatisticsByDay) X(StatisticsByItem)    \
                            X(StatisticsBySubItem) X(StatisticsByPlace) X(StatisticsByAccMoney) X(ChartExp)  \
                                X(ChartStyleX) X(ChartStyleY) X(ChartStyleE) X(ChartStyleZoom) X(ChartBMP)   \
                                    X(ChartJPEG) X(Chart2SaveBMP) X(Chart2SaveJPG) X(SearchTrainAdd)         \
                                        X(SearchTrainDel) X(SearchTrainDelAll) X(NoteAdd) X(NoteDel)         \
                                            X(StyleNoteOlive0) X(StyleNoteBlue2) X(StyleNoteSilver3)         \
                                                X(StyleNoteClassic1) X(StyleNoteObsidan5)                    \
                                                    X(StyleNoteSilver6) X(StyleNoteLuna4) X(StyleNoteXP7)    \
                                                        X(StyleNoteVista8) X(StyleNoteSeven9)                \
                                                            X(StyleNoteTeminal10) X(AprioriRun)              \
                                                                X(AprioriMinSup) X(AprioriMinAlpha)          \
                                                                    X(BaseStat) X(DateMinSaveTXT) X(UserAdd) \
                                                                        X(UserDel) X(UserLogin) X(UserExit)  \
                                                                            X(AboutPro) X(HelpWWW) X(Help)   \
                                                                                X(HelpA) X(MemuClose)

// The ribbon's commands and controls as the ribbon map built them: what controllers are
// handed, so none looks a control up by name.
struct RibbonActions {
#define SORVANTA_ACTION_MEMBER(name) QAction* name = nullptr;
    SORVANTA_RIBBON_COMMANDS(SORVANTA_ACTION_MEMBER)
#undef SORVANTA_ACTION_MEMBER

    QMenu* applicationMenu = nullptr;
    // The application menu's headers 帳目, 主項目, 次項目, 記事本, 使用者: a click on one
    // triggers it (its sub-list opens on hover).
    std::array<QAction*, 5> menuHeaders{};
    QComboBox* fontSizeBox = nullptr;        // RibbonComboBox1
    std::array<QDateEdit*, 2> statDates{};   // DateTimePicker1, DateTimePicker2
    std::array<QSlider*, 4> chartTracks{};   // AdvTrackBarDropDown1 to 4
    std::array<QSpinBox*, 2> aprioriSpins{}; // RibbonSpinEdit1, RibbonSpinEdit2

    // The member that holds the command of this name; null for an unknown name.
    QAction** slot(std::string_view name);
};
