#include "match/MatchTest.h"
#include "ui/overlays/UiDialogBox.h"

namespace test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

/// A player who leaves a question open while the match ends under it.
class Impatient : public MatchTest {
protected:
    void TearDown() override { EXPECT_THAT(mLog.Problems(), IsEmpty()); }

    /// Every open box, also one that another has covered or that lives below a board.
    static int OpenDialogs() {
        int count = 0;
        for (const engine::Transform* root : engine::Scene::Roots()) {
            for (const auto& box : root->Owner()->GetComponentsInChildren<QuivaneGames::UiDialogBox>()) {
                count += box->Owner()->IsActive() ? 1 : 0;
            }
        }
        return count;
    }
};

/// How a match can end without results, each with a box of its own over the question.
class EndWithoutResults : public Impatient, public testing::WithParamInterface<const char*> {
protected:
    void End() {
        if (std::string_view(GetParam()) == "abandoned") {
            Table().Abandon("Abandoned");
        } else {
            mNetwork->Inject(R"({"type":71,"success":false,"data":{},"error":{"code":"E001","msg":"lost"}})");
        }
    }
};

TEST_P(EndWithoutResults, TakesTheLeaveQuestionWithItsTable) {
    StartMatch();
    Press("/PfUiBoard", "LeaveButton");
    End();
    RunFor(1);
    ASSERT_EQ(OpenDialogs(), 2);
    Answer("Okay");
    RunFor(1);
    EXPECT_THAT(HostGot("GameEnd"), SizeIs(1));
    EXPECT_EQ(OpenDialogs(), 0);

    StartGame();
    RunFor(2);
    EXPECT_EQ(OpenDialogs(), 0) << "the next search shows no question of the last table";
    EXPECT_THAT(mNetwork->requests, testing::Not(testing::Contains(R"({"type":50})")));
}

INSTANTIATE_TEST_SUITE_P(Ways, EndWithoutResults, testing::Values("abandoned", "server_error"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace test
