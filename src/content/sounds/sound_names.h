/*
 * Gives each sound one compile-time constant, so a misspelt name fails to build instead of
 * fetching a null clip. Each string equals its identifier and acts as the key for both the recipe
 * table and the clip cache, so it must be unique. The constants are inline, so every source file
 * including this header shares one definition. The loop remarks below are only notes; playback as
 * a loop is decided by the flag in the recipe table.
 */
#pragma once

// Names of the synthesized sounds, as SoundLibrary::Get takes them.
namespace rubble::sounds {

inline constexpr const char* SmallExplosion = "SmallExplosion";
inline constexpr const char* BigExplosion = "BigExplosion";
inline constexpr const char* NukeRumble = "NukeRumble";
// The three variants come from one synth function, called with 0, 1 and 2, so the suffix is one
// more than the variant number.
inline constexpr const char* BuildingBreak1 = "BuildingBreak1";
inline constexpr const char* BuildingBreak2 = "BuildingBreak2";
inline constexpr const char* BuildingBreak3 = "BuildingBreak3";
inline constexpr const char* CarExplosion = "CarExplosion";
inline constexpr const char* LightningCrack = "LightningCrack";
inline constexpr const char* ThunderRoll = "ThunderRoll";
inline constexpr const char* FootstepThud = "FootstepThud";
inline constexpr const char* BeamHum = "BeamHum";        // loop
inline constexpr const char* GravityHum = "GravityHum";  // loop
inline constexpr const char* PortalWhoosh = "PortalWhoosh";
// Splash1 is variant 0, the quick 1.1 s splash; Splash2 is variant 1, the heavy 1.8 s one.
inline constexpr const char* Splash1 = "Splash1";
inline constexpr const char* Splash2 = "Splash2";
inline constexpr const char* TsunamiRoar = "TsunamiRoar";
inline constexpr const char* UfoWarble = "UfoWarble";
inline constexpr const char* UfoShot = "UfoShot";
inline constexpr const char* RocketWhoosh = "RocketWhoosh";
inline constexpr const char* FireworkPop = "FireworkPop";
inline constexpr const char* VolcanoRise = "VolcanoRise";
inline constexpr const char* FireballLaunch = "FireballLaunch";
inline constexpr const char* HurricaneGale = "HurricaneGale";
inline constexpr const char* TornadoRoar = "TornadoRoar";
inline constexpr const char* EarthquakeRumble = "EarthquakeRumble";
inline constexpr const char* MonsterRoar = "MonsterRoar";
inline constexpr const char* UiClick = "UiClick";
inline constexpr const char* RainLoop = "RainLoop";    // loop
inline constexpr const char* StormWind = "StormWind";  // loop
inline constexpr const char* CityBed = "CityBed";      // loop
inline constexpr const char* ColonyHum = "ColonyHum";  // loop
inline constexpr const char* MissileBang = "MissileBang";
inline constexpr const char* CrateBreak = "CrateBreak";
inline constexpr const char* BarrelBlast = "BarrelBlast";
// The longest name here at 17 characters; past 21 it would push its row of the level table out of
// line.
inline constexpr const char* WreckingBallClang = "WreckingBallClang";
inline constexpr const char* ContainerCrunch = "ContainerCrunch";
inline constexpr const char* BeamClang = "BeamClang";
inline constexpr const char* BoulderCrumble = "BoulderCrumble";
inline constexpr const char* CanisterPop = "CanisterPop";
inline constexpr const char* FireworkWhistle = "FireworkWhistle";
inline constexpr const char* C4Arm = "C4Arm";
inline constexpr const char* C4Blast = "C4Blast";
// Registered as a one-shot, as is BomberDrone, although the name suggests a sustained sound.
inline constexpr const char* BlackHoleDrone = "BlackHoleDrone";
inline constexpr const char* AntimatterCharge = "AntimatterCharge";
inline constexpr const char* AntimatterBurst = "AntimatterBurst";
inline constexpr const char* UfoCrash = "UfoCrash";
inline constexpr const char* BomberDrone = "BomberDrone";
inline constexpr const char* BombWhistle = "BombWhistle";
inline constexpr const char* AttackDive = "AttackDive";
inline constexpr const char* CannonBurst = "CannonBurst";
inline constexpr const char* PortalOpen = "PortalOpen";
inline constexpr const char* MonsterBeam = "MonsterBeam";
inline constexpr const char* SandwormBurst = "SandwormBurst";
inline constexpr const char* TentacleGroan = "TentacleGroan";

}  // namespace rubble::sounds
