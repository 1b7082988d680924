/*
 * Compares the global tables of picture ids with the expected numbers for the small layout
 * (g_scaleX 0.78125) and the full one (1.0). Tests either set g_scaleX and call InitImageTables,
 * or name the layout to FillImageTables directly. Both ways write the same shared tables, so each
 * test fills them before it reads and relies on no other test having run.
 */
#include "cards/image_tables.h"

#include "common/state_cards.h"
#include "common/state_link_pure.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// An empty entry becomes -1, which keeps an unused slot apart from text that is no number, for
// which toInt gives 0.
template <std::size_t N>
std::vector<int> ids(const std::array<QString, N>& table) {
    std::vector<int> out;
    for (const QString& s : table) out.push_back(s.isEmpty() ? -1 : s.toInt());
    return out;
}

std::vector<int> run(int first, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(first + i);
    return out;
}

TEST(ImageTables, SmallLayoutCardFaces) {
    g_scaleX = 0.78125f;
    InitImageTables();
    struct Case {
        int code, id;
    };
    // Within a suit the small ids begin with the two highest codes: 14 and 15 give 301 and 302,
    // then 3 to 13 give 303 to 313. Code 18 keeps its own number.
    const Case cases[] = {
        {46, 327}, {47, 328}, {35, 329}, {16, 353}, {17, 354}, {18, 18},
        {3, 303},  {13, 313}, {14, 301}, {15, 302}, {19, 316}, {30, 314},
        {31, 315}, {45, 339}, {51, 342}, {62, 340}, {63, 341},
    };
    for (const Case& c : cases) EXPECT_EQ(g_gifCard[c.code], QString::number(c.id)) << "code " << c.code;
}

TEST(ImageTables, FullLayoutCardFacesAreTheirCodes) {
    g_scaleX = 1.0f;
    InitImageTables();
    for (int code = 0; code < 64; ++code) {
        // The three ranges hold 29, 13 and 13 codes, the 55 filled entries counted in the next
        // test.
        const bool valid = (code >= 3 && code <= 31) || (code >= 35 && code <= 47) || (code >= 51 && code <= 63);
        EXPECT_EQ(g_gifCard[code], valid ? QString::number(code) : QString()) << "code " << code;
    }
}

TEST(ImageTables, UnusedCardEntriesStayEmptyInBothLayouts) {
    for (bool small : {false, true}) {
        FillImageTables(small);
        for (int code : {0, 1, 2, 32, 33, 34, 48, 49, 50}) EXPECT_TRUE(g_gifCard[code].isEmpty()) << code;
        int filled = 0;
        for (const QString& s : g_gifCard) filled += s.isEmpty() ? 0 : 1;
        EXPECT_EQ(filled, 55);
    }
}

TEST(ImageTables, ToolbarDiffersBetweenLayouts) {
    g_scaleX = 0.78125f;
    InitImageTables();
    std::vector<int> small = {150, 151};
    // Entry 2 gives 283 and entry 19 gives 300; only the first two ids match the full layout.
    for (int i = 2; i < 20; ++i) small.push_back(281 + i);
    EXPECT_EQ(ids(g_gifAnNiu), small);
    EXPECT_EQ(g_gifAnNiu[2], "283");
    EXPECT_EQ(g_gifAnNiu[19], "300");

    g_scaleX = 1.0f;
    InitImageTables();
    EXPECT_EQ(ids(g_gifAnNiu), run(150, 20));
}

TEST(ImageTables, OtherTablesAreTheSameInBothLayouts) {
    for (bool small : {false, true}) {
        SCOPED_TRACE(small ? "small" : "full");
        FillImageTables(small);
        EXPECT_EQ(ids(g_gifBack1), run(260, 20));
        EXPECT_EQ(ids(g_gifBack2), run(260, 20));
        EXPECT_EQ(ids(g_gifBack3), run(260, 20));
        EXPECT_EQ(ids(g_gifButton), run(170, 8));
        EXPECT_EQ(ids(g_gifOperation), (std::vector<int>{178, 179, 181, 182, 187, 188, 189, 190, 191, 192}));
        EXPECT_EQ(ids(g_gifTou), run(240, 20));
        EXPECT_EQ(ids(g_gifOK), (std::vector<int>{280, 281, 282, 280}));
        EXPECT_EQ(ids(g_gifVideoFrame), run(870, 6));
        std::vector<int> im = run(850, 13);
        im.insert(im.end(), {-1, -1, -1});
        EXPECT_EQ(ids(g_gifImCmd), im);
    }
}

}  // namespace
}  // namespace tavlo
