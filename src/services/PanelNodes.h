#pragma once
// Scene-tree nodes the services' own screens (the advert screens, the
// leaderboard panel) are built from: a rectangle of a size and a label in it.
#include "platform/Json.h"

#include <string>

namespace services::nodes {

inline platform::Json::Tree rect(float w, float h) { return {{"type", "RectTransform"}, {"size", {w, h}}}; }

inline platform::Json::Tree label(const std::string& name, float x, float y, float w, float h, const std::string& text,
                                  float size, const std::string& color, int order, bool bold = false,
                                  const std::string& align = "center") {
  return {{"name", name},
          {"position", {x, y, 0}},
          {"components",
           {rect(w, h),
            {{"type", "Label"},
             {"text", text},
             {"fontSize", size},
             {"color", color},
             {"sortingOrder", order},
             {"bold", bold},
             {"align", align}}}}};
}

}  // namespace services::nodes
