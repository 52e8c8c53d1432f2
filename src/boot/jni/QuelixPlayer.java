package com.quelix.player;

/**
 * The game, as a Java host sees it. One runs at a time: once {@link #runFrame} has returned false, {@link #start}
 * makes another, as a phone app does when its screen is rebuilt. Every method but the two that send
 * belongs to the thread that called {@link #start}, and throws {@link IllegalStateException} on another while the
 * game runs; the game calls the host on that thread too: the static
 * methods {@code onQuelixMessage(String)} and {@code onQuelixSceneLoaded(String, int, boolean, boolean)} of the
 * host's class {@code com.kestwoldgames.host.QuelixPlayerUtils}. What they throw is logged, and the game goes on.
 *
 * <pre>
 * QuelixPlayer.start(dataFolder, contentFolder, true);
 * while (QuelixPlayer.runFrame()) {}
 * </pre>
 */
public final class QuelixPlayer {
    /** The host's activity, through which the game reaches the vibrator and the checkout. Set it first. */
    public static Object currentActivity;

    static {
        System.loadLibrary("rura");
    }

    private QuelixPlayer() {}

    /**
     * @param dataFolder where preferences, logs and cached content are kept; a folder for the game alone,
     *     which its console may empty
     * @param contentFolder the packed content
     * @param windowed false for neither window nor sound
     * @throws IllegalStateException when the game cannot start, or is running
     */
    public static native void start(String dataFolder, String contentFolder, boolean windowed);

    /** Waits until the next frame is due and runs it. False once the game has stopped and let go of everything. */
    public static native boolean runFrame();

    /** Hands the game one host message, {@code {"type": ..., "data": ...}}, at the start of the next frame. */
    public static native void sendMessage(String json);

    /** Calls a method of a scene object by name, as the checkout does with its outcome. */
    public static native void sendToObject(String object, String method, String text);

    public static native void pause();

    public static native void resume();

    /** Makes {@link #runFrame} return false. */
    public static native void stop();
}
