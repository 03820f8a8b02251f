// The rating prompt: both answers stop it for good.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "frontend/RateUs.h"

namespace {

// Activates the rating prompt and checks its pages, the stored answer and the address opened.
// Rating and declining both store 3, but only rating opens the store page and closes the prompt.
class RateUsTest : public frontend_test::MenuTest {
 protected:
  engine::GameObject& prompt = Object("rate prompt");
  // The prompt must be declared before its two pages, because members are initialized in order and
  // both are created as its children.
  engine::GameObject& like = Object("like", &prompt);
  engine::GameObject& rate = Object("rate", &prompt);
  RateUs* rateUs = nullptr;

  void SetUp() override {
    // Kept inactive while the component is wired, so its first opening finds both pages assigned.
    prompt.SetActive(false);
    rateUs = &prompt.AddComponent<RateUs>();
    rateUs->likeScreen = like;
    rateUs->rateScreen = rate;
    rateUs->links.storePagePrefix = "https://store.test/details?id=";
    engine.device().applicationIdentifier = "com.test.longshot";
  }
};

TEST_F(RateUsTest, OpensOnTheFirstPage) {
  // Hidden first, so opening has to turn the page on.
  like.SetActive(false);
  prompt.SetActive(true);
  EXPECT_TRUE(like.activeSelf());
  EXPECT_FALSE(rate.activeSelf());
}

TEST_F(RateUsTest, RatingSetsTheFlagOpensThisGamesPageAndCloses) {
  prompt.SetActive(true);
  rateUs->RateUsButton();
  EXPECT_EQ(Prm::GetRateGame(), 3);
  ASSERT_EQ(engine.device().openedAddresses.size(), 1u);
  EXPECT_EQ(engine.device().openedAddresses[0], "https://store.test/details?id=com.test.longshot");
  EXPECT_FALSE(prompt.activeSelf());
}

TEST_F(RateUsTest, DecliningSetsTheFlagAndLeavesThePromptOpen) {
  prompt.SetActive(true);
  rateUs->SetRatePref();
  EXPECT_EQ(Prm::GetRateGame(), 3);
  EXPECT_TRUE(prompt.activeSelf());
  EXPECT_TRUE(engine.device().openedAddresses.empty());
}

}  // namespace
