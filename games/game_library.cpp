// Keeps the game library non-empty while its folders fill up.
namespace pk::games {
int library_version() { return 1; }
}  // namespace pk::games
