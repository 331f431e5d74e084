#pragma once
// The five-star rating dialog, written once for the three screens that show
// one (the main menu, the game screen and the stand-alone RateApp). Each keeps
// the dialog's object, its star marks and the chosen count in fields of its
// own, set in its scene, and hands them to a RatingDialog for the steps they
// share; what Submit does with the count stays with each screen.
#include "platform/GameObject.h"
#include "platform/Ref.h"

#include <cstddef>
#include <vector>

class RatingDialog {
 public:
  // `dialog` may be an empty handle (RateApp has none); `starts` holds the
  // star marks at 1 to 5.
  RatingDialog(const platform::Ref<platform::GameObject>& dialog,
               const std::vector<platform::Ref<platform::GameObject>>& starts, int& ratedStar)
      : dialog_(dialog), starts_(starts), ratedStar_(ratedStar) {}

  void show(bool shown) const;
  // The player picked `stars`: marks 1 to `stars` are shown, the rest hidden.
  void rate(int stars) const;
  // Marks `from` to `to` hidden (entries past the list are skipped).
  void hideStars(size_t from = 1, size_t to = 5) const;
  // Marks 1 to 5 hidden and no count chosen.
  void clearStars() const;

  // The stored answer "rate": "true" once the player has rated below five or
  // not at all, "false" once sent to the store page.
  static void storeRated();
  static void storeSentToStore();
  // Opens the game's store page (a setting) in the platform's browser or store.
  static void openStorePage();

 private:
  const platform::Ref<platform::GameObject>& dialog_;
  const std::vector<platform::Ref<platform::GameObject>>& starts_;
  int& ratedStar_;
};
