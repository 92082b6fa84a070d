// Keeps the game library non-empty while subsystems are being added.
namespace versilo_detail { int game_stub = 0; }
