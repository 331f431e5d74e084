/*
 * Works through references to a screen's own fields, so a count picked here lands directly in that
 * screen's variable, and keeps the stored answer as text rather than as a flag.
 */
#include "scene/RatingDialog.h"

#include "platform/Application.h"
#include "platform/store/PreferenceStore.h"
#include "state/Const.h"
#include "state/StoredKeys.h"

using namespace platform;

void RatingDialog::show(bool shown) const {
  if (GameObject* object = dialog_.get()) object->setActive(shown);
}

void RatingDialog::rate(int stars) const {
  // Entry 0 is never touched, and a short list ends the loop early. With rate(3), marks 1 to 3 are
  // shown and 4 and 5 hidden.
  for (size_t k = 1; k <= 5 && k < starts_.size(); ++k)
    if (GameObject* star = starts_[k].get()) star->setActive(int(k) <= stars);
  ratedStar_ = stars;
}

void RatingDialog::hideStars(size_t from, size_t to) const {
  for (size_t k = from; k <= to && k < starts_.size(); ++k)
    if (GameObject* star = starts_[k].get()) star->setActive(false);
}

void RatingDialog::clearStars() const {
  hideStars(1, 5);
  ratedStar_ = 0;
}

void RatingDialog::storeRated() { prefs().setText(StoredKeys::rate, "true"); }
void RatingDialog::storeSentToStore() { prefs().setText(StoredKeys::rate, "false"); }
void RatingDialog::openStorePage() { Application::openUrl(Const::storePage()); }
