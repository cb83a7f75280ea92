/*
 * Assembles the whole playable scene in code and registers it with the scene manager.
 * RegisterMainScene makes the named handlers available and hands over BuildMain, which then
 * creates the camera, sky, managers, cities and menu in one pass. The order matters: settings come
 * first, components are created before the ones that refer to them, and the menu comes late
 * because it needs the input handler, the backdrop and the templates. The chosen city's
 * CameraSetup decides between a side view and the 3D city, and many steps branch on its
 * `orthographic` flag.
 */
#include "content/scenes/main_scene.h"

#include "city/debris_manager.h"
#include "city/shatter_all.h"
#include "content/city/merge_pass.h"
#include "content/city/city_templates.h"
#include "content/city/city_water.h"
#include "content/city/destruction_scene.h"
#include "content/city/layer_collisions.h"
#include "content/props/height_indicator.h"
#include "content/props/prop_templates.h"
#include "content/sky/backdrop.h"
#include "content/sky/weather_effects.h"
#include "content/sky/weather_table.h"
#include "content/sounds/sound_library.h"
#include "content/ui/comfort_layout.h"
#include "content/ui/menu_layout.h"
#include "content/weapons/beam_templates.h"
#include "content/weapons/bomb_templates.h"
#include "content/weapons/c4_template.h"
#include "content/weapons/cluster_templates.h"
#include "content/weapons/creature_templates.h"
#include "content/weapons/disaster_templates.h"
#include "content/weapons/gravity_templates.h"
#include "content/weapons/plane_templates.h"
#include "content/weapons/portal_templates.h"
#include "content/weapons/ufo_templates.h"
#include "content/weapons/volcano_templates.h"
#include "game/apply_city_gravity.h"
#include "game/city_controller.h"
#include "game/game.h"
#include "game/time_controls.h"
#include "input/camera_drag.h"
#include "input/camera_instance.h"
#include "input/camera_zoom.h"
#include "input/input_process.h"
#include "input/projectile_drop_position.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/preferences.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "presentation/graphics.h"
#include "presentation/shake_manager.h"
#include "presentation/sky_changer.h"
#include "presentation/view_framing.h"
#include "ui/destruction_count.h"
#include "ui/menu.h"
#include "ui/menu_helpers.h"
#include "ui/pause_menu.h"
#include "ui/player_keys.h"
#include "ui/player_settings.h"
#include "ui/stats_overlay.h"
#include "weapons/bombs/bomb.h"
#include "weapons/c4/c4_manager.h"
#include "weapons/earthquake/earth_quake.h"
#include "weapons/lightning/lightning_weapon.h"
#include "weapons/register_weapons.h"

namespace rubble {
namespace {

// Read at the end of BuildMain, so a change takes effect the next time the scene is built.
bool gShatterAll = false;

constexpr int kBoundsLayer = 31;  // the camera's bounds box touches nothing
constexpr int kDragLayer = 13;    // the side view's far drag surface touches nothing either

void BuildMain() {
  // The player's settings first, so everything built below starts with them.
  PlayerSettings::ApplyAll();
  // The preference packs three values per city: 7 means city 2 with a remainder of 1. Only the
  // city is needed here, and the upper limit keeps it below kCityCount.
  int cityValue = Preferences::GetIntInRange("City", 0, kCityCount * 3 - 1, 0);
  int cityNumber = cityValue / 3;
  CameraSetup setup = CitySetup(cityNumber);
  Vector3 middle{(setup.cityMinX + setup.cityMaxX) / 2, setup.groundTop, 0};
  if (!setup.orthographic) middle.z = setup.cameraBounds.center.z;
  ConfigureLayerCollisions();
  // Goes through all 32 layers, these two included, and comes after the general setup so that it
  // has the last word on both.
  for (int l = 0; l < 32; ++l) {
    Physics::IgnoreLayerCollision(kBoundsLayer, l, true);
    Physics::IgnoreLayerCollision(kDragLayer, l, true);
  }

  // Light.
  auto* sun = SceneObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(48, -35, 0));
  Light* light = sun->AddComponent<Light>();
  RenderSettings::ambientLight = Color(0.42f, 0.45f, 0.52f, 1);

  // Camera with the input handler, drag, shake and view size.
  auto* camObject = SceneObject::Create("Main Camera");
  camObject->SetTag("MainCamera");
  // Side views keep the street just above the weapon bar (ViewFraming sets
  // the height once the view's size is known).
  camObject->transform()->SetPositionAndRotation(setup.position,
                                                 Quaternion::Euler(setup.eulerAngles));
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographic = setup.orthographic;
  cam->orthographicSize = setup.orthographicSize;
  cam->fieldOfView = setup.fieldOfView;
  cam->backgroundColor = setup.background;
  cam->nearClipPlane = 0.5f;
  cam->farClipPlane = 1200;
  // Distance fog (the 3D city's horizon); its colour follows the sky.
  RenderSettings::fog = setup.fog;
  // Starts out as the camera's background colour, so that distant shapes fade into what is behind
  // them.
  RenderSettings::fogColor = setup.background;
  RenderSettings::fogStartDistance = setup.fogStart;
  RenderSettings::fogEndDistance = setup.fogEnd;
  auto* input = camObject->AddComponent<InputProcess>();
  // What can be selected is wider than what can be moved: pieces, blocks, ground and cars can be
  // picked, but only the default layer can be carried.
  input->_selectableLayers =
      LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Ground, Layers::Car});
  // Props lie on the default layer; a carried one shows where it would land.
  input->_moveableLayers = LayerMask::Of({Layers::Default});
  input->_heightIndicator = BuildHeightIndicator();
  auto* drag = camObject->AddComponent<CameraDrag>();
  // The 3D city is dragged by its ground alone; the side view widens this mask below, once its
  // drag surface exists.
  drag->_raycastHitLayerMask = LayerMask::Of({Layers::Ground});
  if (setup.orthographic) {
    // The view's size and height, before the zoom takes them as its framing.
    camObject->AddComponent<ChangeResolution>();
    auto* framing = camObject->AddComponent<ViewFraming>();
    framing->_viewScale = setup.viewScale;
    framing->_groundTop = setup.groundTop;
    framing->_groundLine = setup.groundLine;
  }
  auto* zoom = camObject->AddComponent<CameraZoom>();
  // Only the side view has a street line for the zoom to hold on to; in the 3D city the field
  // keeps its default.
  if (setup.orthographic) zoom->_streetHeight = setup.groundTop;
  if (setup.orthographic) {
    // Far behind the city, so a drag anywhere on the side view pans it.
    auto* surface = SceneObject::Create("DragSurface");
    surface->SetLayer(kDragLayer);
    // Centred on the city in x and at ground height, with a width of 4000 that reaches 2000 to
    // either side.
    surface->transform()->SetPosition({middle.x, middle.y, 300});
    surface->AddComponent<BoxCollider>()->SetSize({4000, 600, 1});
    // Replaces the mask set above. The ray has to include kDragLayer explicitly, as ignoring
    // collisions between layers is a separate setting from what a ray may hit.
    drag->_raycastHitLayerMask = LayerMask::Of({Layers::Ground, kDragLayer});
  }
  auto* bounds = SceneObject::Create("CameraBounds");
  bounds->SetLayer(kBoundsLayer);
  bounds->transform()->SetPosition(setup.cameraBounds.center);
  auto* boundsBox = bounds->AddComponent<BoxCollider>();
  boundsBox->SetSize(setup.cameraBounds.Size());
  // A trigger, because the box only marks out a volume for the camera drag and must not act as an
  // obstacle.
  boundsBox->SetIsTrigger(true);
  drag->_cameraBounds = boundsBox;
  camObject->AddComponent<ShakeManager>();
  camObject->AddComponent<CameraInstance>();

  auto* drop = SceneObject::Create("ProjectileDropPosition");
  // Bombs start high up on the left of the side view, or high above the 3D city.
  drop->transform()->SetPosition(setup.orthographic
                                     ? Vector3(setup.cityMinX - 10, setup.groundTop + 45, 0)
                                     : setup.position + Vector3(0, 40, 10));
  drop->AddComponent<ProjectileDropPosition>();

  // Sky, clouds, background picture and the weather's effects.
  Backdrop backdrop = BuildBackdrop(cam, cityNumber == 4);
  // The sky's light and clouds are connected before the weather table is filled, so the sky is
  // already complete when FillWeatherTable receives it.
  SkyChanger* sky = backdrop.sky;
  sky->_sceneLight = light;
  sky->_clouds = backdrop.clouds;
  FillWeatherTable(*sky, cityNumber, BuildWeatherEffects(cityNumber, cam));
  BuildLightning(!setup.orthographic);
  // The particle beam's emitter hangs at the top of a side view, or high
  // above the roofs of the 3D city.
  BuildBeams(setup.groundTop + (setup.orthographic ? 18.0f : 45.0f));
  BuildCityWater(cityNumber);
  auto* volume = SceneObject::Create("PostProcess")->AddComponent<PostProcessVolume>();
  // The scene starts with the cheap profile; the menu's graphics component receives both profiles
  // further down.
  volume->profile = PostProcessProfile::LowPerformance();

  // Managers.
  auto* managers = SceneObject::Create("Game");
  Game* game = managers->AddComponent<Game>();
  managers->AddComponent<PoolManager>();
  managers->AddComponent<DebrisManager>();
  managers->AddComponent<GravitySelect>();
  managers->AddComponent<ApplyCityGravity>();
  auto* timeControls = managers->AddComponent<TimeControls>();
  AddMergePass();

  auto* audioObject = SceneObject::Create("Audio");
  // Two sources on one object: looping is a property of the source, so held sounds need their own
  // and one-shots stay unlooped.
  auto* oneShots = audioObject->AddComponent<AudioSource>();
  auto* hold = audioObject->AddComponent<AudioSource>();
  hold->SetLoop(true);
  auto* audio = audioObject->AddComponent<AudioController>();
  audio->_audioSource = oneShots;
  audio->_holdAudio = hold;
  audio->_buildingBreak = {SoundLibrary::Get(sounds::BuildingBreak1),
                           SoundLibrary::Get(sounds::BuildingBreak2),
                           SoundLibrary::Get(sounds::BuildingBreak3)};
  // Every button of the interface answers with a click.
  Button::SetAnyClick([click = SoundLibrary::Get(sounds::UiClick)] {
    // Looks up the controller at each click instead of capturing `audio`, since the handler
    // belongs to Button and not to this scene's objects. Without a controller the click is silent.
    if (AudioController* a = AudioController::Controller.Get()) a->PlaySound(click);
  });

  // Cities and their grounds: the controller activates the chosen ground and builds the city.
  for (int k = 0; k < 5; ++k) {
    // Both lists grow in the same pass, so index k means the same city in each. The city is stored
    // as a template, to be built later, while its ground is instantiated now and kept inactive.
    game->_cities.push_back(&CityTemplate(k));
    SceneObject* ground = Instantiate(CityGround(k));
    ground->SetActive(false);
    game->_ground.push_back(ground);
  }
  // Created after the loop, so that it finds both lists filled.
  SceneObject::Create("CityController")->AddComponent<CityController>();

  // The weapon menu.
  MenuLayoutInput menuIn;
  // The menu is given the weapon components of the templates themselves, not of instances in the
  // scene. The order of the pushes from here on is the order in which BuildMenu receives the
  // weapons.
  for (const Template* t : {&WeaponTemplates::Bomb(), &WeaponTemplates::Nuke(),
                            &WeaponTemplates::Meteor(), &WeaponTemplates::Missile()})
    menuIn.weapons.push_back(t->Get<Bomb>());
  menuIn.weapons.push_back(WeaponTemplates::Clusterbomb().Get<FireWeaponBase>());
  menuIn.weapons.push_back(WeaponTemplates::Firework().Get<FireWeaponBase>());
  // Fetched by its own type, as is the lightning weapon below, where most others go through
  // FireWeaponBase.
  menuIn.weapons.push_back(WeaponTemplates::EarthQuake().Get<EarthQuake>());
  menuIn.weapons.push_back(WeaponTemplates::C4().Get<FireWeaponBase>());
  menuIn.weapons.push_back(WeaponTemplates::LightningWeapon().Get<LightningWeapon>());
  for (const Template* t : {&WeaponTemplates::BlackHole(), &WeaponTemplates::AntimatterExplosion(),
                            &WeaponTemplates::UFO(), &WeaponTemplates::Volcano(),
                            &WeaponTemplates::ParticleBeamWeapon()})
    menuIn.weapons.push_back(t->Get<FireWeaponBase>());
  // The gravity beam sweeps the depth of a side view; the 3D city has no use for it.
  if (setup.orthographic)
    menuIn.weapons.push_back(WeaponTemplates::GravityWeapon().Get<FireWeaponBase>());
  menuIn.weapons.push_back(WeaponTemplates::Hurricane().Get<FireWeaponBase>());
  menuIn.weapons.push_back(WeaponTemplates::Tornado().Get<FireWeaponBase>());
  menuIn.weapons.push_back(WeaponTemplates::Bomber().Get<FireWeaponBase>());
  menuIn.weapons.push_back(WeaponTemplates::AttackPlane().Get<FireWeaponBase>());
  menuIn.weapons.push_back(WeaponTemplates::PortalWeapon().Get<FireWeaponBase>());
  menuIn.weapons.push_back(WeaponTemplates::Tsunami().Get<FireWeaponBase>());
  for (const Template* t :
       {&WeaponTemplates::Monster(), &WeaponTemplates::Sandworm(), &WeaponTemplates::Tentacles()})
    menuIn.weapons.push_back(t->Get<FireWeaponBase>());
  menuIn.input = input;
  menuIn.backgroundMaterial = backdrop.backgroundMaterial;
  menuIn.backgrounds = backdrop.backgrounds;
  menuIn.backgroundNames = backdrop.backgroundNames;
  // Taking the address is fine because PropTemplate returns a reference to a cached template that
  // outlives this function. Asking for each kind here also creates all the prop templates.
  for (const PropInfo& p : Props())
    menuIn.props.push_back({&PropTemplate(p.kind), p.label, p.icon});
  // The input handler and the menu refer to each other. The menu gets `input` through menuIn, and
  // the reverse links can only be set once BuildMenu has returned.
  MenuLayout menu = BuildMenu(menuIn);
  menu.graphics->_urpAsset = RenderPipelineSettings::current();
  menu.graphics->_globalVolume = volume;
  // The same low profile the volume starts with, now paired with the high one so that the graphics
  // setting can switch between them.
  menu.graphics->_lowPerfProfile = PostProcessProfile::LowPerformance();
  menu.graphics->_highSpecfProfile = PostProcessProfile::HighQuality();
  input->_menu = menu.menu;
  input->_canvas = menu.canvas;
  // Game was created before the menu, input links and drag were ready, so its references are
  // completed here.
  game->_menu = menu.menu;
  game->_inputProcess = input;
  game->_cameraDrag = drag;
  AddStatsOverlay(menu.canvas->transform());
  AddDestructionCount(menu.canvas->transform());
  // Has to exist before BuildComforts, which takes it along with the menu, the confirm dialog and
  // the time controls.
  auto* keys = SceneObject::Create("PlayerKeys")->AddComponent<PlayerKeys>();
  keys->_menu = menu.menu;
  keys->_canvas = menu.canvas;
  keys->_strip = menu.menu->_weaponsTransform;
  BuildComforts({menu.canvas->transform(), menu.menu, menu.confirm, keys,
                 menu.menu->sceneObject()->GetComponent<MenuKeys>(), timeControls});
  SceneObject::Create("C4Manager")->AddComponent<C4Manager>();
  WeaponTemplates::BuildPortalPair(setup.orthographic);

  // Comes last, when the rest of the scene is in place.
  if (gShatterAll) SceneObject::Create("ShatterAll")->AddComponent<ShatterAllOnce>();
}

}  // namespace

// Only stores the choice; it has to be called before the scene is built to have an effect on it.
void SetShatterAllOnStart(bool on) {
  gShatterAll = on;
}

// Can be called repeatedly: the flag lets the first call through and makes later ones return at
// once, so nothing is registered twice.
void RegisterMainScene() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Game::RegisterMethods();
  Menu::RegisterMethods();
  TimeControls::RegisterMethods();
  PlayerKeys::RegisterMethods();
  PauseMenu::RegisterMethods();
  RegisterWeapons();
  // Ties a name to a member function, so that a handler can be referred to by its string. Renaming
  // a method leaves the string as it is, and the two must be kept in step by hand.
  MethodRegistry::Register<Graphics>("GraphicsClicked", &Graphics::GraphicsClicked);
  MethodRegistry::Register<SkyChanger>("SetScene", &SkyChanger::SetScene);
  MethodRegistry::Register<SkyChanger>("SetReduceFlashes", &SkyChanger::SetReduceFlashes);
  // Passes BuildMain as a callback; nothing is built at this point.
  SceneManager::Register(kMainScene, BuildMain);
}

}  // namespace rubble
