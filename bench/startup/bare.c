/* The yardstick for bench/startup/run.sh: the least an SDL2 program does to
 * draw one frame headless. It opens the same 720 x 1280 offscreen surface
 * with a software renderer as the game's headless mode, clears it, fills a
 * rectangle, presents, and quits. */
#include <SDL.h>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return 1;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 30, 40, 60, 255);
  SDL_RenderClear(renderer);
  SDL_Rect box = {100, 200, 520, 880};
  SDL_SetRenderDrawColor(renderer, 200, 60, 60, 255);
  SDL_RenderFillRect(renderer, &box);
  SDL_RenderPresent(renderer);
  Uint32 pixel = 0;
  SDL_Rect one = {360, 640, 1, 1};
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
  return pixel == 0xFFC83C3C ? 0 : 2;
}
