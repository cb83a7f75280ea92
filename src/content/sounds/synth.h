/*
 * Declares free functions that each build one sound and hand the whole sample buffer back by
 * value; two of them also take a variant number. The weapon sounds show the usual path: size a
 * buffer from a length in seconds, shape oscillators and filtered noise with envelopes that depend
 * on time, then pass the buffer through FinishOneShot. Their noise sources, filters and
 * oscillators are locals, so these functions share no state and can be called in any order.
 */
#pragma once
#include "content/sounds/dsp.h"

// One function per synthesized sound; each returns finished samples.
namespace rubble::synth {

dsp::Samples SmallExplosion();
dsp::Samples BigExplosion();
dsp::Samples NukeRumble();
dsp::Samples BuildingBreak(int variant);
dsp::Samples CarExplosion();
dsp::Samples FireworkPop();
dsp::Samples FireballLaunch();
dsp::Samples RocketWhoosh();

dsp::Samples LightningCrack();
dsp::Samples ThunderRoll();
dsp::Samples TornadoRoar();
dsp::Samples HurricaneGale();
dsp::Samples EarthquakeRumble();
dsp::Samples VolcanoRise();
dsp::Samples Splash(int variant);
dsp::Samples TsunamiRoar();

dsp::Samples BeamHum();
dsp::Samples GravityHum();
dsp::Samples PortalWhoosh();
dsp::Samples UfoWarble();
dsp::Samples UfoShot();
dsp::Samples FootstepThud();
dsp::Samples MonsterRoar();
dsp::Samples UiClick();

dsp::Samples RainLoop();
dsp::Samples StormWind();
dsp::Samples CityBed();
dsp::Samples ColonyHum();
dsp::Samples MissileBang();
dsp::Samples CrateBreak();
dsp::Samples BarrelBlast();
dsp::Samples WreckingBallClang();
dsp::Samples ContainerCrunch();
dsp::Samples BeamClang();
dsp::Samples BoulderCrumble();

dsp::Samples CanisterPop();
dsp::Samples FireworkWhistle();
dsp::Samples C4Arm();
dsp::Samples C4Blast();
dsp::Samples BlackHoleDrone();
dsp::Samples AntimatterCharge();
dsp::Samples AntimatterBurst();
dsp::Samples UfoCrash();
dsp::Samples BomberDrone();
dsp::Samples BombWhistle();
dsp::Samples AttackDive();
dsp::Samples CannonBurst();
dsp::Samples PortalOpen();

dsp::Samples MonsterBeam();
dsp::Samples SandwormBurst();
dsp::Samples TentacleGroan();

}  // namespace rubble::synth
